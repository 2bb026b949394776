#pragma once
// One phone as the game's online mode drives the service: the requests of its request layer, formed and
// escaped as the game forms them, with its identity and request hash.

#include "platform/digest/RequestHash.h"
#include "service/ServiceProcess.h"

#include <string>

namespace wb::service::test {

class GameDevice {
public:
    GameDevice(const ServiceCaller& service, std::string phoneId, int hashOffset = kRequestHashDefaultOffset)
        : service_(service), phoneId_(std::move(phoneId)), offset_(hashOffset),
          hash_(requestHash(phoneId_, hashOffset)) {}

    /// The handshake, the registration and the second handshake, as a first online entry does them.
    /// Returns the saveName answer.
    nlohmann::json registerAs(const std::string& nickname);

    nlohmann::json openGame() const;
    nlohmann::json saveName(const std::string& nickname) const;
    nlohmann::json getBoard(int page) const;
    nlohmann::json getMyInfo() const;
    nlohmann::json getSeasonInfo() const;
    nlohmann::json penalty() const;
    nlohmann::json getOnlineCount(int room) const;
    nlohmann::json getUsers2() const;
    nlohmann::json startGame(const std::string& opponent) const;
    nlohmann::json gameData(const std::string& opponent, const std::string& baskets) const;

    /// The search and start of a match: returns the chosen candidate's id (the first).
    std::string startMatch() const;

    const std::string& phoneId() const { return phoneId_; }
    const std::string& userId() const { return userId_; }
    const std::string& hash() const { return hash_; }
    /// Forges the identity the requests claim, keeping the hash (for the refusal tests).
    void claimUserId(std::string userId) { userId_ = std::move(userId); }
    void useHash(std::string hash) { hash_ = std::move(hash); }

private:
    nlohmann::json request(const std::string& endpoint, const std::string& pairs) const;

    const ServiceCaller& service_;
    std::string phoneId_;
    int offset_;
    std::string hash_;
    std::string userId_;
};

} // namespace wb::service::test
