#pragma once

#include <QByteArrayView>
#include <QString>
#include <QStringDecoder>

#include <chrono>

namespace harusem {

// How long a paste may take, all of it, from the request to the last piece: room enough for
// a source across a slow link, short enough to feel like a hiccup and not a hang.
inline constexpr std::chrono::seconds kTransferTime{2};

// The start of a text that arrives in pieces of bytes, as a selection's owner sends it: kept
// up to `limit` UTF-16 code units and cut at a character boundary, however the pieces split
// the characters. Memory is bounded by the bytes taken, never by what they decode to: no more
// than budget() bytes are taken in all, which is as many as `limit` characters can need, so
// that a source that sends bytes which never make a character still fills the text.
//
//   BoundedText t(3, BoundedText::Encoding::Utf8);
//   t.append("\xED\x95");              // the first two bytes of 하
//   t.append("\x98\xEB\xA3\xA8\xEC\x85\x88\xEB\x82\xA0");  // the rest, 루셈날
//   t.text() == "하루셈", t.full() == true
class BoundedText {
 public:
  enum class Encoding { Utf8, Latin1 };

  BoundedText(qsizetype limit, Encoding encoding);

  // Takes as much of `piece` as the budget still allows, and decodes it.
  void append(QByteArrayView piece);

  // True once the text holds `limit` code units: nothing more is wanted.
  bool full() const { return text_.size() >= limit_; }

  // How many more bytes the text may take.
  qsizetype bytesWanted() const { return full() ? 0 : budget_ - taken_; }

  // What has come so far, cut to `limit` code units without splitting a surrogate pair. A
  // character still incomplete at the end of the bytes taken is left out. Each byte that
  // makes no character becomes U+FFFD.
  QString text() const;

 private:
  qsizetype limit_;
  qsizetype budget_;
  qsizetype taken_ = 0;
  QStringDecoder decoder_;
  QString text_;
};

}  // namespace harusem
