-- The first schema of the game service and the World Cup service, as sqlite/0001_schema.sql made it for
-- SQLite. Times are Unix seconds (UTC).

CREATE TABLE meta (
    key TEXT PRIMARY KEY NOT NULL,
    value TEXT NOT NULL
);

CREATE TABLE devices (
    phone_id TEXT PRIMARY KEY NOT NULL,
    phone_hash TEXT NOT NULL UNIQUE,
    created_at BIGINT NOT NULL
);

-- seq, the board's "who came first", comes from a sequence: service processes side by side never draw the
-- same one and never wait for each other to draw it.
CREATE SEQUENCE users_seq;
CREATE TABLE users (
    user_id TEXT PRIMARY KEY NOT NULL,
    seq BIGINT NOT NULL UNIQUE DEFAULT nextval('users_seq'),
    name TEXT NOT NULL,
    name_key TEXT NOT NULL UNIQUE,
    phone_id TEXT REFERENCES devices (phone_id),
    user_hash TEXT UNIQUE,
    practice BIGINT NOT NULL DEFAULT 0 CHECK (practice IN (0, 1)),
    season_start_score BIGINT NOT NULL,
    score BIGINT NOT NULL,
    win BIGINT NOT NULL DEFAULT 0,
    loss BIGINT NOT NULL DEFAULT 0,
    user_status BIGINT NOT NULL DEFAULT 0 CHECK (user_status IN (0, 1)),
    confirmed_at BIGINT,
    created_at BIGINT NOT NULL,
    CHECK ((practice = 1) = (phone_id IS NULL))
);
ALTER SEQUENCE users_seq OWNED BY users.seq;
CREATE INDEX users_board ON users (score DESC, seq ASC);
CREATE INDEX users_device ON users (phone_id);

CREATE TABLE search_candidates (
    token TEXT PRIMARY KEY NOT NULL,
    owner TEXT NOT NULL REFERENCES users (user_id),
    candidate TEXT NOT NULL REFERENCES users (user_id),
    created_at BIGINT NOT NULL
);
CREATE INDEX search_candidates_owner ON search_candidates (owner);

CREATE TABLE matches (
    match_id BIGSERIAL PRIMARY KEY,
    player TEXT NOT NULL REFERENCES users (user_id),
    opponent TEXT NOT NULL REFERENCES users (user_id),
    opponent_token TEXT NOT NULL,
    season BIGINT NOT NULL,
    started_at BIGINT NOT NULL,
    closed_at BIGINT,
    outcome TEXT CHECK (outcome IN ('win', 'loss', 'forfeit', 'left')),
    goals_for BIGINT,
    goals_against BIGINT,
    score_change BIGINT,
    CHECK ((closed_at IS NULL) = (outcome IS NULL))
);
CREATE UNIQUE INDEX matches_one_open ON matches (player) WHERE closed_at IS NULL;
CREATE INDEX matches_open_since ON matches (started_at) WHERE closed_at IS NULL;

CREATE TABLE seasons (
    season BIGINT PRIMARY KEY NOT NULL,
    started_at BIGINT NOT NULL,
    ended_at BIGINT
);

CREATE TABLE season_results (
    season BIGINT NOT NULL REFERENCES seasons (season),
    user_id TEXT NOT NULL REFERENCES users (user_id),
    name TEXT NOT NULL,
    position BIGINT NOT NULL,
    score BIGINT NOT NULL,
    win BIGINT NOT NULL,
    loss BIGINT NOT NULL,
    PRIMARY KEY (season, user_id)
);

CREATE TABLE wc_sessions (
    session_id TEXT PRIMARY KEY NOT NULL,
    created_at BIGINT NOT NULL,
    used_at BIGINT
);

CREATE TABLE wc_results (
    day BIGINT NOT NULL,
    slot BIGINT NOT NULL,
    home TEXT NOT NULL,
    away TEXT NOT NULL,
    home_goals BIGINT NOT NULL,
    away_goals BIGINT NOT NULL,
    reported BIGINT NOT NULL CHECK (reported IN (0, 1)),
    PRIMARY KEY (day, slot)
);
