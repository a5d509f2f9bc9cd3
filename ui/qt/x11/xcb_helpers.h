#pragma once

// Small helpers for talking to the X server through xcb, for the few things the toolkit does
// not do as the program needs. The X11 layer's own.
#include <xcb/xcb.h>

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string_view>

namespace harusem::x11 {

// A reply or event from xcb, which the caller must free.
template <typename Reply>
using XcbPointer = std::unique_ptr<Reply, decltype(&std::free)>;

template <typename Reply>
XcbPointer<Reply> Owned(Reply* reply) {
  return XcbPointer<Reply>(reply, &std::free);
}

// The atom of that name, made if need be; XCB_ATOM_NONE when the server did not answer.
inline xcb_atom_t InternAtom(xcb_connection_t* connection, std::string_view name) {
  const auto reply = Owned(xcb_intern_atom_reply(
      connection,
      xcb_intern_atom(connection, 0, static_cast<std::uint16_t>(name.size()), name.data()),
      nullptr));
  return reply ? reply->atom : xcb_atom_t{XCB_ATOM_NONE};
}

}  // namespace harusem::x11
