#pragma once

// Small helpers for talking to the X server through xcb, for the few things the toolkit does
// not do as the program needs. The X11 layer's own.
#include <xcb/xcb.h>

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <span>
#include <string_view>
#include <vector>

namespace harusem::x11 {

// A reply or event from xcb, which the caller must free.
template <typename Reply>
using XcbPointer = std::unique_ptr<Reply, decltype(&std::free)>;

template <typename Reply>
XcbPointer<Reply> Owned(Reply* reply) {
  return XcbPointer<Reply>(reply, &std::free);
}

// The atoms of those names, made if need be, all asked for before the first answer is awaited;
// XCB_ATOM_NONE for each that the server did not answer.
inline std::vector<xcb_atom_t> InternAtoms(xcb_connection_t* connection,
                                           std::span<const std::string_view> names) {
  std::vector<xcb_intern_atom_cookie_t> asked;
  for (const std::string_view name : names)
    asked.push_back(
        xcb_intern_atom(connection, 0, static_cast<std::uint16_t>(name.size()), name.data()));
  std::vector<xcb_atom_t> atoms;
  for (const xcb_intern_atom_cookie_t cookie : asked) {
    const auto reply = Owned(xcb_intern_atom_reply(connection, cookie, nullptr));
    atoms.push_back(reply ? reply->atom : xcb_atom_t{XCB_ATOM_NONE});
  }
  return atoms;
}

// The atom of that name, made if need be; XCB_ATOM_NONE when the server did not answer.
inline xcb_atom_t InternAtom(xcb_connection_t* connection, std::string_view name) {
  return InternAtoms(connection, {&name, 1}).front();
}

}  // namespace harusem::x11
