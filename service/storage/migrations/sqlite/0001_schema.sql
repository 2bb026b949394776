-- The first schema of the game service and the World Cup service. Times are Unix seconds (UTC).

CREATE TABLE meta (
    key TEXT PRIMARY KEY NOT NULL,
    value TEXT NOT NULL
);

-- A device is known from its first handshake: its six-digit number and the hash made from it.
CREATE TABLE devices (
    phone_id TEXT PRIMARY KEY NOT NULL,
    phone_hash TEXT NOT NULL UNIQUE,
    created_at INTEGER NOT NULL
);

-- Registered players and the computer's practice profiles, on one board. user_hash is the request hash of
-- "<user_id>_<phone_id>", the only hash a registered player's requests may carry. A device number may carry
-- several players: two phones can draw the same six digits.
CREATE TABLE users (
    user_id TEXT PRIMARY KEY NOT NULL,
    seq INTEGER NOT NULL UNIQUE,
    name TEXT NOT NULL,
    name_key TEXT NOT NULL UNIQUE,
    phone_id TEXT REFERENCES devices (phone_id),
    user_hash TEXT UNIQUE,
    practice INTEGER NOT NULL DEFAULT 0 CHECK (practice IN (0, 1)),
    season_start_score INTEGER NOT NULL,
    score INTEGER NOT NULL,
    win INTEGER NOT NULL DEFAULT 0,
    loss INTEGER NOT NULL DEFAULT 0,
    user_status INTEGER NOT NULL DEFAULT 0 CHECK (user_status IN (0, 1)),
    confirmed_at INTEGER, -- first request with the user hash: the registration answer arrived
    created_at INTEGER NOT NULL,
    CHECK ((practice = 1) = (phone_id IS NULL))
);
CREATE INDEX users_board ON users (score DESC, seq ASC);
CREATE INDEX users_device ON users (phone_id);

-- The candidates of a player's last search, each behind an id that means something only to that player.
CREATE TABLE search_candidates (
    token TEXT PRIMARY KEY NOT NULL,
    owner TEXT NOT NULL REFERENCES users (user_id),
    candidate TEXT NOT NULL REFERENCES users (user_id),
    created_at INTEGER NOT NULL
);
CREATE INDEX search_candidates_owner ON search_candidates (owner);

-- One record per started match; closed once, by its report or as left.
CREATE TABLE matches (
    match_id INTEGER PRIMARY KEY,
    player TEXT NOT NULL REFERENCES users (user_id),
    opponent TEXT NOT NULL REFERENCES users (user_id),
    opponent_token TEXT NOT NULL,
    season INTEGER NOT NULL,
    started_at INTEGER NOT NULL,
    closed_at INTEGER,
    outcome TEXT CHECK (outcome IN ('win', 'loss', 'forfeit', 'left')),
    goals_for INTEGER,
    goals_against INTEGER,
    score_change INTEGER,
    CHECK ((closed_at IS NULL) = (outcome IS NULL))
);
CREATE UNIQUE INDEX matches_one_open ON matches (player) WHERE closed_at IS NULL;
CREATE INDEX matches_open_since ON matches (started_at) WHERE closed_at IS NULL;

CREATE TABLE seasons (
    season INTEGER PRIMARY KEY NOT NULL,
    started_at INTEGER NOT NULL,
    ended_at INTEGER
);

-- Each ended season's final table.
CREATE TABLE season_results (
    season INTEGER NOT NULL REFERENCES seasons (season),
    user_id TEXT NOT NULL REFERENCES users (user_id),
    name TEXT NOT NULL,
    position INTEGER NOT NULL,
    score INTEGER NOT NULL,
    win INTEGER NOT NULL,
    loss INTEGER NOT NULL,
    PRIMARY KEY (season, user_id)
);

-- World Cup: single-use session ids, and every match played or decided (day counts from the league's
-- first day; slot is the match's place in that day's schedule).
CREATE TABLE wc_sessions (
    session_id TEXT PRIMARY KEY NOT NULL,
    created_at INTEGER NOT NULL,
    used_at INTEGER
);

CREATE TABLE wc_results (
    day INTEGER NOT NULL,
    slot INTEGER NOT NULL,
    home TEXT NOT NULL,
    away TEXT NOT NULL,
    home_goals INTEGER NOT NULL,
    away_goals INTEGER NOT NULL,
    reported INTEGER NOT NULL CHECK (reported IN (0, 1)),
    PRIMARY KEY (day, slot)
);
