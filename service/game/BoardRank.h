#pragma once
// Positions on the board (points, then who came first) without a scan of the players: the counts that the
// users table's triggers keep by score (board_scores) and by score and block of 4096 board order numbers
// (board_blocks) lead to a player's position, or to the start of a page, through at most the distinct
// scores, the blocks of one score and 4096 index entries of one block (on PostgreSQL, by a second level of
// counts by score and span of 16 blocks, the spans of one score and the blocks of one span). The position
// and the page are also SQL to put inside a request's own statement, so a request asks a database across
// the network once.
// Depends on storage/Database.

#include "storage/Database.h"

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace wb::service {

class BoardRank {
public:
    static constexpr std::int64_t kBlock = 4096;     // as in the migrations: seq / 4096
    static constexpr std::int64_t kBlocksASpan = 16; // PostgreSQL's second level: block / 16

    /// Everyone on the board.
    static std::int64_t count(Transaction& tx);
    /// An SQL expression for the database of `dialect`: the 1-based position of the player with the score
    /// and board order number that the SQL expressions `score` and `seq` give (columns of the statement's
    /// own row, or parameters).
    static std::string positionOf(const std::string& dialect, const std::string& score,
                                  const std::string& seq);
    static std::int64_t position(Transaction& tx, const std::string& dialect, std::int64_t score,
                                 std::int64_t seq);
    /// Common table expressions, to follow a WITH: board_total (players: everyone on the board) and
    /// board_page (user_id, name, score, win, loss, seq: `rows` players from the 0-based position
    /// `offset`, in no order), the two given as SQL (parameters), for the database of `dialect`.
    static std::string pageTables(const std::string& dialect, const std::string& offset,
                                  const std::string& rows);
    /// The top pages, which most players look at, read straight off the board's index on PostgreSQL (the
    /// general steps cost its server several times as much): the same two tables, with the offset and
    /// length written in (one plan for each top page, at most kTopRows index entries walked).
    static constexpr std::int64_t kTopRows = 100;
    static bool onTopPages(std::int64_t offset, std::int64_t rows);
    static std::string topPageTables(std::int64_t offset, std::int64_t rows);
    /// The page itself: user_id, name, score, win, loss, in the board's order, by that one statement (the
    /// top pages' on PostgreSQL).
    static std::vector<DbRow> page(Transaction& tx, const std::string& dialect, std::int64_t offset,
                                   std::int64_t rows);

    /// The same page in steps of simple statements, for a database in the same process, which answers
    /// each at no cost of a round trip and plans them more cheaply than the one statement. The first step:
    /// every score someone holds, highest first, with how many hold it.
    struct Scores {
        std::vector<std::pair<std::int64_t, std::int64_t>> held; // score, players
        std::int64_t count() const;                              // everyone on the board
    };
    static Scores scores(Transaction& tx);
    static std::vector<DbRow> page(Transaction& tx, const Scores& scores, std::int64_t offset,
                                   std::int64_t rows);
};

} // namespace wb::service
