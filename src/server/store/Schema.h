// All that the server keeps. Times are seconds since 1970, except those that clients compare as texts.
#pragma once

#include "server/store/Database.h"

namespace glyph {

// Creates what tables and indexes are lacking, then brings older rows into the present form. An
// existing table is left as it is, so a column added to its CREATE never reaches an older
// database. The script can run again: moved tokens are deleted, and waiting games already listed
// are passed over. Order matters: tokens are copied before they are deleted, devices are trimmed
// before messages, so that messages of a dropped device go with it, and games and account_origins
// exist before waiting_games is filled from them. There, of six unlisted games from one origin,
// the newest four get is_first 1, the oldest two 0.
constexpr Sql SCHEMA = R"(
CREATE TABLE IF NOT EXISTS users (
    id TEXT PRIMARY KEY, name TEXT NOT NULL, consents INTEGER NOT NULL DEFAULT 0, profile TEXT, last_login TEXT);
-- The subject is an e-mail address, or the digest of a platform's secret.
CREATE TABLE IF NOT EXISTS identities (
    provider TEXT, subject TEXT, user TEXT NOT NULL, password_hash TEXT, PRIMARY KEY (provider, subject));
CREATE INDEX IF NOT EXISTS identities_by_user ON identities (user);
-- A device's session, under the digest of its id, which each of its refresh tokens begins with: the digest of the
-- refresh token that continues it, of the one that this replaced, and whether the new one has been seen in use.
CREATE TABLE IF NOT EXISTS sessions (
    id TEXT PRIMARY KEY, user TEXT NOT NULL, current TEXT NOT NULL, previous TEXT NOT NULL,
    is_confirmed INTEGER NOT NULL, last_used INTEGER NOT NULL, expires INTEGER NOT NULL);
CREATE INDEX IF NOT EXISTS sessions_by_user ON sessions (user, last_used);
CREATE INDEX IF NOT EXISTS sessions_by_expiry ON sessions (expires);
-- The refresh token that each was given with, of the session's. An empty session is one from before sessions were.
CREATE TABLE IF NOT EXISTS id_tokens (
    digest TEXT PRIMARY KEY, session TEXT NOT NULL, refresh TEXT NOT NULL, user TEXT NOT NULL, expires INTEGER NOT NULL);
CREATE INDEX IF NOT EXISTS id_tokens_by_session ON id_tokens (session);
CREATE INDEX IF NOT EXISTS id_tokens_by_user ON id_tokens (user);
CREATE INDEX IF NOT EXISTS id_tokens_by_expiry ON id_tokens (expires);
-- Both kinds of token as they were kept before, moved into the tables above at each start. A refresh token of then is
-- its session's id as well as its secret.
CREATE TABLE IF NOT EXISTS tokens (
    digest TEXT PRIMARY KEY, is_refresh INTEGER NOT NULL, user TEXT NOT NULL, expires INTEGER NOT NULL);
INSERT OR IGNORE INTO sessions SELECT digest, user, digest, '', 1, 0, expires FROM tokens WHERE is_refresh = 1;
INSERT OR IGNORE INTO id_tokens SELECT digest, '', '', user, expires FROM tokens WHERE is_refresh = 0;
DELETE FROM tokens;
-- Wrong passwords lately, under the digest of the address that was tried or of the one that tried it.
CREATE TABLE IF NOT EXISTS sign_in_failures (key TEXT PRIMARY KEY, count INTEGER NOT NULL, last INTEGER NOT NULL);
-- Accounts made lately from an address, under its digest: so many as of the time last counted.
CREATE TABLE IF NOT EXISTS sign_ups (key TEXT PRIMARY KEY, count INTEGER NOT NULL, last INTEGER NOT NULL);
-- Sign-ins from an address in the minute from the first, under its digest.
CREATE TABLE IF NOT EXISTS sign_ins (key TEXT PRIMARY KEY, count INTEGER NOT NULL, start INTEGER NOT NULL);

-- A save has several versions while devices disagree. A version's number is never used again.
CREATE TABLE IF NOT EXISTS saves (
    version INTEGER PRIMARY KEY AUTOINCREMENT, user TEXT NOT NULL, name TEXT NOT NULL, description TEXT NOT NULL,
    played_time INTEGER NOT NULL, modified TEXT NOT NULL, data TEXT NOT NULL);
CREATE INDEX IF NOT EXISTS saves_by_user ON saves (user, name);
CREATE TABLE IF NOT EXISTS scores (
    leaderboard TEXT, user TEXT, score INTEGER NOT NULL, time INTEGER NOT NULL, PRIMARY KEY (leaderboard, user));
-- Each finished game that was reported, of its letters and moves, and the accounts seated in it as first reported.
CREATE TABLE IF NOT EXISTS scored_games (digest TEXT PRIMARY KEY, players TEXT NOT NULL);

-- Two friends always have one of these, whether or not a game is running in it.
CREATE TABLE IF NOT EXISTS games (
    key TEXT PRIMARY KEY, first TEXT NOT NULL, second TEXT NOT NULL, standing TEXT NOT NULL);
CREATE INDEX IF NOT EXISTS games_by_first ON games (first);
CREATE INDEX IF NOT EXISTS games_by_second ON games (second);
-- Who has been offered the empty seat of a game that waits, as its standing says.
CREATE TABLE IF NOT EXISTS seat_offers (game TEXT PRIMARY KEY, user TEXT NOT NULL);
CREATE INDEX IF NOT EXISTS seat_offers_by_user ON seat_offers (user);
-- The running game, under an empty viewer, and each finished game that its viewer has yet to watch.
CREATE TABLE IF NOT EXISTS documents (
    game TEXT, viewer TEXT, score INTEGER NOT NULL, document TEXT NOT NULL, PRIMARY KEY (game, viewer));
-- Who sent each document, whose address's allowance holds its bytes. Documents stored before were not counted.
CREATE TABLE IF NOT EXISTS document_bytes (
    game TEXT, viewer TEXT, user TEXT NOT NULL, bytes INTEGER NOT NULL, PRIMARY KEY (game, viewer));
-- What clients fetch with a plain GET: each viewer's copy of a game's document, under a name that is its secret.
CREATE TABLE IF NOT EXISTS objects (
    game TEXT, viewer TEXT, bucket TEXT NOT NULL, name TEXT NOT NULL, data TEXT NOT NULL, PRIMARY KEY (game, viewer));
CREATE UNIQUE INDEX IF NOT EXISTS objects_by_name ON objects (bucket, name);
CREATE TABLE IF NOT EXISTS friend_requests (
    recipient TEXT, sender TEXT, matchmade_id TEXT NOT NULL, PRIMARY KEY (recipient, sender));
CREATE TABLE IF NOT EXISTS invitations (id TEXT PRIMARY KEY, user TEXT NOT NULL, uses INTEGER NOT NULL DEFAULT 0);

CREATE TABLE IF NOT EXISTS challenges (day INTEGER PRIMARY KEY, data TEXT NOT NULL);
CREATE TABLE IF NOT EXISTS daily_entries (
    day INTEGER, user TEXT, score INTEGER NOT NULL, time INTEGER NOT NULL, replay_id TEXT NOT NULL UNIQUE,
    entry TEXT NOT NULL, replay TEXT NOT NULL, PRIMARY KEY (day, user));
CREATE INDEX IF NOT EXISTS daily_entries_by_rank ON daily_entries (day, score DESC, time);

-- In the order they were registered or last asked for their messages, as their rowids go.
CREATE TABLE IF NOT EXISTS devices (digest TEXT PRIMARY KEY, user TEXT NOT NULL);
CREATE INDEX IF NOT EXISTS devices_by_user ON devices (user);
-- Only the latest about each link waits for a device.
CREATE TABLE IF NOT EXISTS messages (
    device TEXT, link TEXT, title TEXT NOT NULL, body TEXT NOT NULL, time INTEGER NOT NULL, PRIMARY KEY (device, link));
-- Kept before they were bounded: an account's latest 8 devices, and a device's latest 16 messages, as Players.h says.
DELETE FROM devices WHERE rowid IN (SELECT id FROM (SELECT rowid AS id, row_number() OVER (
    PARTITION BY user ORDER BY rowid DESC) AS newer FROM devices) WHERE newer > 8);
DELETE FROM messages WHERE device NOT IN (SELECT digest FROM devices) OR rowid IN (SELECT id FROM (SELECT rowid AS id,
    row_number() OVER (PARTITION BY device ORDER BY rowid DESC) AS newer FROM messages) WHERE newer > 16);

CREATE TABLE IF NOT EXISTS suggestions (word TEXT, category TEXT, user TEXT, PRIMARY KEY (word, category, user));
CREATE INDEX IF NOT EXISTS suggestions_by_user ON suggestions (user);
-- Analytics and replays.
CREATE TABLE IF NOT EXISTS reports (id INTEGER PRIMARY KEY, kind TEXT NOT NULL, user TEXT NOT NULL, data TEXT NOT NULL);
CREATE INDEX IF NOT EXISTS reports_by_user ON reports (user, id);
-- The digest of the address that made each account since these were kept.
CREATE TABLE IF NOT EXISTS account_origins (user TEXT PRIMARY KEY, address TEXT NOT NULL);
CREATE INDEX IF NOT EXISTS account_origins_by_address ON account_origins (address);
-- The games that wait for a partner, in the order that they began to, each under the address that made its first
-- player's account (or, for an account made before those were kept, 'account:' and its id). The newest few of each
-- address are first, unless a few of the latest taken were its own, as CoopGame.h says; strangers are offered the
-- first before the others.
CREATE TABLE IF NOT EXISTS waiting_games (
    id INTEGER PRIMARY KEY, game TEXT NOT NULL UNIQUE, origin TEXT NOT NULL, is_first INTEGER NOT NULL);
CREATE INDEX IF NOT EXISTS waiting_games_by_origin ON waiting_games (origin);
CREATE INDEX IF NOT EXISTS waiting_games_in_order ON waiting_games (is_first);
-- The addresses whose games were the latest taken by a partner, as many as CoopGame.cpp keeps.
CREATE TABLE IF NOT EXISTS taken_games (id INTEGER PRIMARY KEY, origin TEXT NOT NULL);
CREATE INDEX IF NOT EXISTS taken_games_by_origin ON taken_games (origin);
-- Those that waited before these were kept join them, in the order that they began.
INSERT INTO waiting_games (game, origin, is_first) SELECT key, origin, row_number() OVER (
    PARTITION BY origin ORDER BY since DESC) <= 4 FROM (SELECT key, games.rowid AS since, coalesce(address,
    'account:' || first) AS origin FROM games LEFT JOIN account_origins ON user = first WHERE second = '' AND
    key NOT IN (SELECT game FROM waiting_games)) ORDER BY since;
-- Bytes kept since they were counted: of an account's reports, and of all that an address's accounts keep.
CREATE TABLE IF NOT EXISTS stored_bytes (owner TEXT PRIMARY KEY, bytes INTEGER NOT NULL);
)";

} // namespace glyph
