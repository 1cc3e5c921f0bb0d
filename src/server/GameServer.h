// The game's server, apart from how requests reach it. It runs inside the game for a lone player, and as glyph-server
// for several. Any thread may hand it a request.
#pragma once

#include "core/Clock.h"
#include "core/DataFolder.h"
#include "core/RandomSource.h"
#include "server/Request.h"
#include "server/words/DailyAuthor.h"

#include <atomic>

namespace glyph {

class GameServer {
public:
    static constexpr std::string_view DATABASE_FILE = "server.db";
    // Optional: a JSON object of the texts that clients get as their remote configuration.
    static constexpr std::string_view REMOTE_CONFIG_FILE = "remote-config.json";

    // What the database may hold, of the disk that its folder is on.
    struct DiskBounds {
        // Of every table together. None: what it holds at start and half of what the disk has free then.
        std::optional<int64_t> m_maxStoredBytes;
        // Of the file, past which a write fails as it does on a full disk. None: as the disk allows.
        std::optional<int64_t> m_maxFileBytes;
    };

    struct Reply {
        HttpStatus m_status = HttpStatus::OK;
        std::string m_body;
    };

    // The clock is read on any thread. The random source makes up names and player ids. Throws std::runtime_error.
    GameServer(const std::filesystem::path& dataFolder, const Clock& clock, RandomSource random = {},
               const DiskBounds& bounds = {});

    // How much a request to that action may inflate to. A larger one is refused before it is read.
    static size_t GetMaxBodySize(std::string_view action);
    // The body has been inflated. The peer is the address that sent it. Never throws.
    Reply Handle(std::string_view action, std::string_view body, std::string_view peer = {});
    // A GET of the storage, the path after its folder. Never throws.
    Reply Fetch(std::string_view path, std::string_view peer = {});

    const DataFolder m_folder;
    DailyAuthor m_dailyAuthor;
    // For use inside a transaction, which is what guards it.
    RandomSource m_random;

private:
    const Clock& m_clock;
    Database m_database;
    // When a write last failed for want of room, and was logged: a full disk is logged once a minute, and not at every
    // request onto the same disk.
    std::atomic<int64_t> m_fullDiskLogged = INT64_MIN;

public:
    const int64_t m_maxStoredBytes;
};

} // namespace glyph
