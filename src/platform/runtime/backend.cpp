#include "platform/runtime/backend.h"

#include <cstdlib>

namespace platform {

namespace {
std::unique_ptr<Backend> active;
}

Backend& ActiveBackend() {
  // Only reachable before start-up set a backend: a programming error.
  if (!active) std::abort();
  return *active;
}

void SetBackend(std::unique_ptr<Backend> backend) { active = std::move(backend); }

}  // namespace platform
