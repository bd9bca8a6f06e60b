// WebAssembly without exception handling: a throw hands its message to the
// page and stops the module there. The page then starts a fresh instance, so
// nothing half done stays behind. Every exception the core throws derives
// from std::exception, first base, as the standard ones do.
#include <cstdlib>
#include <cstring>
#include <exception>
#include <typeinfo>

extern "C" {

__attribute__((import_module("datumwerk"), import_name("thrown"))) void Thrown(const char* message,
                                                                               std::size_t size);

// NOLINTNEXTLINE(bugprone-reserved-identifier): the C++ ABI names it
void* __cxa_allocate_exception(std::size_t size) noexcept {
  void* object = std::malloc(size);
  if (object == nullptr) __builtin_trap();
  return object;
}

// NOLINTNEXTLINE(bugprone-reserved-identifier): the C++ ABI names it
[[noreturn]] void __cxa_throw(void* object, std::type_info* /*type*/, void (* /*destructor*/)(void*)) {
  const char* message = static_cast<std::exception*>(object)->what();
  Thrown(message, std::strlen(message));
  __builtin_trap();
}

}  // extern "C"
