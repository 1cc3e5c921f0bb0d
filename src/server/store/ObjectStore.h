// The server's storage, which clients read with a plain GET and no token: the documents of games as each viewer may see
// them. An object's name is a secret that only the reply giving it out tells, so the name is what lets one in.
#pragma once

#include "server/store/Database.h"

#include <array>
#include <string_view>

namespace glyph {

class ObjectStore {
public:
    // The path under the storage address that the client joins to its bucket's. A viewer has one object of a game; it
    // keeps its name while what it holds is the same. A replay is marked as clients look for one.
    static std::string Put(Database& database, std::string_view game, std::string_view viewerID, bool isReplay,
                           std::string_view data);
    // Every viewer's, since each was made from the document that changed.
    static void DeleteAll(Database& database, std::string_view game);
    // Those of viewers who may no longer fetch it.
    static void DeleteAllBut(Database& database, std::string_view game, const std::array<std::string, 3>& viewerIDs);
    // The path after the storage folder: a bucket's name and an object's. None for any other.
    static std::optional<std::string> Get(Database& database, std::string_view path);
};

} // namespace glyph
