/*
 * Each call becomes one path whose pairs follow the endpoint after "&" instead of "?", closed by
 * the hash, and goes out through the service caller. The identity lives in the object: registerAs
 * takes the user id from the answer and derives a new hash, and the const methods send whatever is
 * held at that moment. Requests that name a user therefore come after registerAs or claimUserId.
 */
#include "service/GameDevice.h"

namespace wb::service::test {

// Pairs are sent as given, so callers escape their own values.
nlohmann::json GameDevice::request(const std::string& endpoint, const std::string& pairs) const {
    return service_.call("/games/Tamblor/import/" + endpoint + "&" + pairs + "&hash=" + escape(hash_));
}

nlohmann::json GameDevice::registerAs(const std::string& nickname) {
    openGame();
    const nlohmann::json answer = saveName(nickname);
    if (answer.value("status", 0) == 1) {
        // dump() on a string would keep its JSON quotes and change the hashed text, so only an id
        // that is not a string is dumped.
        userId_ =
            answer["user_id"].is_string() ? answer["user_id"].get<std::string>() : answer["user_id"].dump();
        // The hash must change before the next openGame, which already sends the joined identity.
        // After a refused name both stay as they were.
        hash_ = requestHash(userId_ + "_" + phoneId_, offset_);
        openGame();
    }
    return answer;
}

nlohmann::json GameDevice::openGame() const {
    const std::string identity = userId_.empty() ? phoneId_ : userId_ + "_" + phoneId_;
    return request("openGame", "phone_id=" + escape(identity));
}

nlohmann::json GameDevice::saveName(const std::string& nickname) const {
    return request("saveName", "username=" + escape(nickname));
}

nlohmann::json GameDevice::getBoard(int page) const {
    return request("getBoard", "user_id=" + escape(userId_) + "&page=" + std::to_string(page));
}

nlohmann::json GameDevice::getMyInfo() const {
    return request("getMyInfo", "user_id=" + escape(userId_) + "&phone_id=" + escape(phoneId_));
}

nlohmann::json GameDevice::getSeasonInfo() const {
    return request("getSeasonInfo", "user_id=" + escape(userId_) + "&phone_id=" + escape(phoneId_));
}

nlohmann::json GameDevice::penalty() const {
    return request("penalty", "user_id=" + escape(userId_) + "&phone_id=" + escape(phoneId_));
}

nlohmann::json GameDevice::getOnlineCount(int room) const {
    return request("getOnlineCount", "room_id=" + std::to_string(room) + "&phone_id=" + escape(phoneId_));
}

nlohmann::json GameDevice::getUsers2() const {
    return request("getUsers2", "user_id=" + escape(userId_) + "&score_limit=200");
}

nlohmann::json GameDevice::startGame(const std::string& opponent) const {
    return request("startGame", "user_id=" + escape(userId_) + "&other_user=" + escape(opponent) +
                                    "&phone_id=" + escape(phoneId_));
}

nlohmann::json GameDevice::gameData(const std::string& opponent, const std::string& baskets) const {
    // the "," of both pairs goes unescaped, as the game sends it
    return request("gameData", "user_ids=" + escape(userId_) + "," + escape(opponent) +
                                   "&baskets=" + baskets + "&phone_id=" + escape(phoneId_));
}

std::string GameDevice::startMatch() const {
    const nlohmann::json candidates = getUsers2();
    // at() throws when there are no candidates, so no match is started without an opponent.
    const std::string opponent = candidates.at("users").at(0).at(0).get<std::string>();
    startGame(opponent);
    return opponent;
}

} // namespace wb::service::test
