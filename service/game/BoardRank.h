#pragma once
// Positions on the board (points, then who came first) without a scan of the players: the counts that the
// users table's triggers keep by score (board_scores) and by score and block of 4096 board order numbers
// (board_blocks) lead to a player's position, or to the start of a page, through at most the distinct
// scores, the blocks of one score and 4096 index entries of one block.
// Depends on storage/Database.

#include "storage/Database.h"

#include <cstdint>
#include <utility>
#include <vector>

namespace wb::service {

class BoardRank {
public:
    static constexpr std::int64_t kBlock = 4096; // as in the migrations: seq / 4096

    /// Everyone on the board.
    static std::int64_t count(Transaction& tx);
    /// The 1-based position of the player with this score and board order number.
    static std::int64_t position(Transaction& tx, std::int64_t score, std::int64_t seq);
    /// Every score someone holds, highest first, with how many hold it: the first step of a page.
    struct Scores {
        std::vector<std::pair<std::int64_t, std::int64_t>> held; // score, players
        std::int64_t count() const;                                // everyone on the board
    };
    static Scores scores(Transaction& tx);
    /// `rows` players from the 0-based position `offset`: user_id, name, score, win, loss.
    static std::vector<DbRow> page(Transaction& tx, std::int64_t offset, std::int64_t rows);
    /// The same from the scores read already (one statement fewer when the count is wanted too).
    static std::vector<DbRow> page(Transaction& tx, const Scores& scores, std::int64_t offset, std::int64_t rows);
};

} // namespace wb::service
