// What one player tells the server or asks of it, with nobody else involved.
#include "core/Record.h"
#include "core/Strings.h"
#include "rules/records/ServerRecords.h"
#include "server/GameServer.h"
#include "server/actions/Routes.h"
#include "server/store/Players.h"
#include "server/store/Storage.h"
#include "server/words/WordNet.h"

namespace glyph {
namespace {

constexpr size_t MAX_WORD_LENGTH = 32;
// Of one player's, all told.
constexpr int MAX_SUGGESTIONS = 200;

// Capitals come first, so "cat" and "CAT" are one word to the callers. After that only A to Z
// pass: a space, hyphen or accented letter is refused. The check for an empty word is needed
// because all_of holds for no letters.
std::string ReadWord(const Request& request) {
    const std::string word = ToUpper(request.GetText("word", MAX_WORD_LENGTH));
    Require(!word.empty() && std::ranges::all_of(word, [](char letter) { return letter >= 'A' && letter <= 'Z'; }));
    return word;
}

// The entry has only the player's id, name and consent, so the rest of their profile stands.
Json Login(Request& request) {
    // A request without an entry still succeeds and leaves the stored consent alone.
    if (const auto entry = ReadPlayerData(request))
        StoreConsent(request, entry->m_privacyConsent);
    return ReplyDone();
}

Json GenerateName(Request& request) {
    // Draws on the server's own random source, which is what lets --seed repeat the names.
    return Json::Object{{"name", MakeUpName(request.m_server.m_random)}};
}

// Adds a word under a category, once for each player. A repeat is ignored by the insert, which
// then returns no row, so only a new suggestion is charged for.
Json SuggestWord(Request& request) {
    const std::string& category = request.GetText("suggestionCategory");
    Require(ParseEnum<WordSuggestionCategory>(category).has_value());
    const auto suggested = request.m_database.Find("SELECT count(*) FROM suggestions WHERE user = ?", request.m_userID);
    // Checked before the insert, so a player with 200 suggestions is refused even when repeating
    // one of them.
    Require((*suggested)[0].AsInt() < MAX_SUGGESTIONS, HttpStatus::CONFLICT);
    const std::string word = ReadWord(request);
    // A row that the player keeps, held by their address's allowance, for throw-away accounts would multiply it.
    if (request.m_database.Find("INSERT OR IGNORE INTO suggestions VALUES (?, ?, ?) RETURNING 1", word, category,
                                request.m_userID))
        SpendBytes(request, static_cast<int64_t>(word.size() + category.size() + request.m_userID.size()));
    return ReplyDone();
}

Json LookupDefinition(Request& request) {
    const std::string word = ReadWord(request);
    Json::Array entries;
    // Each sense of the word becomes an entry of its own, with its examples wrapped as objects.
    for (const WordSense& sense : request.Unlocked([&] { return LookUpWord(word); })) {
        Json::Array examples;
        for (const std::string& example : sense.m_examples)
            examples.push_back(Json::Object{{"text", example}});
        entries.push_back(Json::Object{{"word", sense.m_word},
                                       {"partOfSpeech", sense.m_partOfSpeech},
                                       {"text", sense.m_definition},
                                       {"exampleUses", std::move(examples)},
                                       {"attributionText", "from WordNet 3.0, copyright 2006 Princeton University"},
                                       {"wordnikUrl", "https://wordnet.princeton.edu/"}});
    }
    // A word with no senses is refused rather than answered with an empty list.
    Require(!entries.empty(), HttpStatus::NOT_FOUND);
    return entries;
}

Json UploadReplay(Request& request) {
    // The game arrives as a string that itself holds JSON, so reading the request has not checked
    // what is inside.
    const std::string& document = request.m_body["gameData"].AsString();
    Require(document.size() <= MAX_REPORT_SIZE, HttpStatus::PAYLOAD_TOO_LARGE);
    // Parsed only to see that it is an object. The result is dropped, and the text is stored as it
    // was sent. The size check above bounds this work.
    Require(request.Unlocked([&] { return Json::Parse(document, LARGE_BODY.m_values).GetIsObject(); }));
    StoreReport(request, "replay", document, MAX_REPORT_SIZE);
    return ReplyDone();
}

Json InsertAnalytics(Request& request) {
    const Json& events = request.m_body["data"];
    // Every event must be an object, though an empty list passes. Unlike a replay, the events are
    // already parsed, so they are written out again as text to be stored.
    Require(std::ranges::all_of(events.AsArray(), &Json::GetIsObject));
    StoreReport(request, "analytics", events.Write(), MAX_REPORT_SIZE);
    return ReplyDone();
}

// The two routes that store reports take the large body, whose value limit UploadReplay also
// applies to the document inside.
constexpr Route ROUTES[] = {{"Login", Login},
                            {"GenerateName", GenerateName},
                            {"SuggestWord", SuggestWord},
                            {"LookupDefinition", LookupDefinition, true, ORDINARY_BODY, false},
                            {"UploadReplay", UploadReplay, true, LARGE_BODY},
                            {"InsertAnalytics", InsertAnalytics, true, LARGE_BODY}};

} // namespace

std::span<const Route> GetPlayerRoutes() {
    return ROUTES;
}

} // namespace glyph
