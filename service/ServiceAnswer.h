#pragma once
// One answer of either service: the JSON sent back (always with HTTP 200) and its outcome for the request
// log and the metrics: "ok", or the refusal's code.
// Depends on nlohmann/json.

#include <nlohmann/json.hpp>
#include <string>

namespace wb::service {

struct ServiceAnswer {
    nlohmann::json body;
    std::string outcome = "ok";
};

} // namespace wb::service
