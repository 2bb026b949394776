#pragma once
// Thrown inside a request's handler to refuse it with a code (answered as `status` 0 and that `code`, or as
// [0] by the World Cup); a write transaction it leaves rolls back.
// Depends on the standard library only.

#include <stdexcept>
#include <string>

namespace wb::service {

class Refusal : public std::runtime_error {
public:
    explicit Refusal(const std::string& code) : std::runtime_error(code) {}
    const char* code() const noexcept { return what(); }
};

} // namespace wb::service
