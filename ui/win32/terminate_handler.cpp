// What std::terminate does in harusem.exe: the same words on standard error as the C++ runtime's
// own handler, then abort. The runtime's handler of this name writes out the type of the
// exception that escaped, and so links in the runtime's whole demangler and the printf beneath
// it, about 90 KB, into a program that never prints a type. Defined here, in the program's own
// objects, it is found before the runtime's, which the linker then leaves out.
#include <cstdio>
#include <cstdlib>
#include <exception>

namespace __gnu_cxx {

void __verbose_terminate_handler() {
  if (const std::exception_ptr escaped = std::current_exception()) {
    std::fputs("terminate called after throwing an exception\n", stderr);
    try {
      std::rethrow_exception(escaped);
    } catch (const std::exception& error) {
      std::fputs("  what():  ", stderr);
      std::fputs(error.what(), stderr);
      std::fputs("\n", stderr);
    } catch (...) {
    }
  } else {
    std::fputs("terminate called without an active exception\n", stderr);
  }
  std::abort();
}

}  // namespace __gnu_cxx
