#pragma once
// One answer of either service: the JSON sent back (always with HTTP 200) and its outcome for the request
// log and the metrics: "ok", or the refusal's code.
// Depends on nlohmann/json.

#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>

namespace wb::service {

struct ServiceAnswer {
    nlohmann::json body;
    std::string outcome = "ok";
};

/// Thrown inside a handler to refuse the request with `code`; a write transaction it leaves rolls back.
class Refusal : public std::runtime_error {
public:
    explicit Refusal(const std::string& code) : std::runtime_error(code) {}
    const char* code() const noexcept { return what(); }
};

} // namespace wb::service
