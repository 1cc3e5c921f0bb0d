// The text of games' documents as each viewer sees them, kept from one request to the next. A document is the longest
// thing that a request reads, and making it as seen (reading it, putting its players' names in, writing it again) is
// what a download spends inside the database, so a document asked for again with the same names is not made again.
#pragma once

#include <functional>
#include <list>
#include <memory>
#include <mutex>
#include <string>
#include <unordered_map>
#include <vector>

namespace glyph {

class Json;

class SeenDocuments {
public:
    // What is kept of documents and their texts together. The one kept longest goes first.
    static constexpr size_t MAX_BYTES = 32 << 20;

    // The name is the viewer's for the player of that id. The change puts the names, in the order of the ids that it
    // returns, into the parsed document. Throws as the change does.
    using NameOf = std::function<std::string(const std::string& userID)>;
    using Change = std::function<std::vector<std::string>(Json& document, const NameOf& nameOf)>;
    std::string Write(const std::string& document, const NameOf& nameOf, const Change& change);

private:
    struct Seen {
        std::vector<std::string> m_names;
        std::string m_text;
    };
    struct Entry {
        std::vector<std::string> m_userIDs;
        // The latest few viewers' names, newest last.
        std::vector<Seen> m_seen;
        size_t m_bytes = 0;
    };

    void Keep(const std::string& document, std::vector<std::string> userIDs, Seen seen);

    std::mutex m_mutex;
    std::unordered_map<std::string, Entry> m_entries;
    // The documents, kept longest first: the keys of the entries.
    std::list<const std::string*> m_order;
    size_t m_bytes = 0;
};

} // namespace glyph
