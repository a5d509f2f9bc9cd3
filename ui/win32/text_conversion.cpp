/*
 * Converts between UTF-16 and UTF-8 with two calls to Windows each way: the first only measures,
 * the second fills a string of exactly that size.
 */
#include "ui/win32/text_conversion.h"

#include <windows.h>

namespace harusem::win32 {

std::string ToUtf8(std::wstring_view text) {
  // Windows rejects a length of 0 as an error, so an empty text is answered here.
  if (text.empty()) return {};
  // With an explicit length, embedded NULs are converted and no terminator is added.
  const int length = static_cast<int>(text.size());
  // Without WC_ERR_INVALID_CHARS a lone surrogate is written as U+FFFD instead of failing.
  const int size =
      WideCharToMultiByte(CP_UTF8, 0, text.data(), length, nullptr, 0, nullptr, nullptr);
  std::string utf8(static_cast<std::size_t>(size), '\0');
  WideCharToMultiByte(CP_UTF8, 0, text.data(), length, utf8.data(), size, nullptr, nullptr);
  return utf8;
}

std::wstring ToWide(std::string_view text) {
  if (text.empty()) return {};
  const int length = static_cast<int>(text.size());
  const int size = MultiByteToWideChar(CP_UTF8, 0, text.data(), length, nullptr, 0);
  std::wstring wide(static_cast<std::size_t>(size), L'\0');
  MultiByteToWideChar(CP_UTF8, 0, text.data(), length, wide.data(), size);
  return wide;
}

}  // namespace harusem::win32
