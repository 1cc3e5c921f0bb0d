// Commands that set up the player, and check what they keep. They work before the game is launched, and while it runs.
#include "Driver.h"
#include "Script.h"
#include "app/OnlineServices.h"
#include "core/Record.h"
#include "engine/math/ParseValue.h"
#include "server/GameServer.h"

#include <fmt/format.h>

#include <fstream>
#include <map>

namespace glyph {
namespace {

// Lends the player's progress to a callback. In a launched game that is the live instance, once
// its save has loaded. Otherwise it is a temporary one built on the same data folder, which ends
// when this returns, so the callback must not keep a reference to it or to its parts.
void WithProgress(Driver& driver, const std::function<void(PlayerProgress&)>& use) {
    if (driver.GetIsLaunched()) {
        driver.WaitUntil([] { return PlayerProgress::Instance().m_save.GetHasFinishedLoadingSave(); },
                         "the save does not load");
        return use(PlayerProgress::Instance());
    }
    // The seed is fixed, so that what the temporary progress draws is the same in each run.
    RandomSource random(1);
    PlayerProgress progress(driver.GetOptions().m_dataFolder, driver.GetClock(), random);
    progress.m_save.Initialize();
    use(progress);
}

// Wraps a plain function as a command's action. Because it takes a function pointer, the lambdas
// given to it cannot capture; what they need comes through the progress and the line.
Command::Action OnProgress(void (*action)(PlayerProgress&, const Line&)) {
    return [action](Driver& driver, const Line& line) {
        WithProgress(driver, [&](PlayerProgress& progress) { action(progress, line); });
    };
}

int GetInt(const Line& line, size_t index) {
    return ParseValue<int>(line.GetWord(index));
}

// The message gives the value found, and RunScript puts the script's line in front, where the
// expected one can be read.
void Compare(const std::string& actual, const std::string& expected) {
    if (actual != expected)
        throw std::runtime_error(fmt::format("it is \"{}\"", actual));
}

const Command COINS("coins N", "sets the player's balance", OnProgress([](PlayerProgress& progress, const Line& line) {
                        // The wallet is changed by a difference and not set outright. With a
                        // balance of 300, "coins 120" gives -180 and spends 180; with 120 already
                        // there, neither call is made.
                        const int change = GetInt(line, 0) - progress.m_wallet.GetCoins();
                        if (change > 0)
                            progress.m_wallet.AddCurrency(change);
                        else if (change < 0)
                            progress.m_wallet.SpendCurrency(-change);
                    }));

const Command UPGRADE("upgrade TYPE LEVEL", "sets the level of an upgrade, such as best-word-hint",
                      OnProgress([](PlayerProgress& progress, const Line& line) {
                          progress.m_wallet.SetUpgradeLevel(ParseValue<UpgradeType>(line.GetWord(0)), GetInt(line, 1));
                      }));

const Command LEVEL("level N", "sets the player's level", OnProgress([](PlayerProgress& progress, const Line& line) {
                        // The level is changed in place through the entry, so the save call has to
                        // come after it to take the new value.
                        progress.m_profile.GetPlayerEntry().m_level = GetInt(line, 0);
                        progress.m_profile.SaveYourPlayerData();
                    }));

const Command EXPERIENCE("experience N", "sets how far the player is into their level",
                         OnProgress([](PlayerProgress& progress, const Line& line) {
                             // The amount is read as a whole number and then held as a float.
                             progress.m_profile.GetPlayerEntry().m_xp = static_cast<float>(GetInt(line, 0));
                             progress.m_profile.SaveYourPlayerData();
                         }));

const Command STORE("store KEY VALUE", "puts a whole number or a text in the save",
                    OnProgress([](PlayerProgress& progress, const Line& line) {
                        // The value's form decides its type: 250 is stored as a number, while a
                        // word that does not parse as a whole number is stored as text.
                        if (const auto number = ParseNumber<int64_t>(line.GetWord(1)))
                            progress.m_save.SetLong(line.GetWord(0), *number);
                        else
                            progress.m_save.SetString(line.GetWord(0), line.GetWord(1));
                    }));

const Command EXPECT_STORED("expect-stored KEY VALUE", "fails unless the save holds that; \"\" is no value",
                            OnProgress([](PlayerProgress& progress, const Line& line) {
                                // The comparison is of texts, so the value must be written just as
                                // the save gives it back.
                                Compare(progress.m_save.GetString(line.GetWord(0)), line.GetWord(1));
                            }));

const Command PRINT_STORED("print-stored KEY", "prints \"KEY: VALUE\" for what the save holds",
                           OnProgress([](PlayerProgress& progress, const Line& line) {
                               fmt::print("{}: {}\n", line.GetWord(0), progress.m_save.GetString(line.GetWord(0)));
                           }));

const Command EXPECT_PREFERENCE("expect-preference KEY VALUE", "the same for a setting that stays on the device",
                                OnProgress([](PlayerProgress& progress, const Line& line) {
                                    // Reads the preferences, which are kept apart from the save
                                    // that expect-stored looks in.
                                    Compare(progress.m_prefs.GetString(line.GetWord(0)), line.GetWord(1));
                                }));

const Command REMOTE("remote KEY VALUE", "gives the game's own server a remote value, before the game first starts",
                     [](Driver& driver, const Line& line) {
                         // The game keeps what it fetched for hours.
                         if (driver.GetIsLaunched())
                             throw std::runtime_error("the game has started already");
                         // The value goes into a file in the server's folder under the data
                         // folder, which is why it has to be there before the game starts and
                         // fetches it.
                         const DataFolder server(driver.GetOptions().m_dataFolder / SERVER_FOLDER);
                         const std::string_view file = GameServer::REMOTE_CONFIG_FILE;
                         using Values = OrderedMap<std::string, std::string>;
                         // What the file already holds is read first and written back with the one
                         // key added or replaced, so several remote commands add up. With no file
                         // yet, it starts from an empty map.
                         auto values = server.GetDoesFileExist(file)
                                           ? DeserializeObject<Values>(server.ReadTextFile(file).value_or("")).value()
                                           : Values();
                         values[line.GetWord(0)] = line.GetWord(1);
                         server.WriteTextFile(file, ToJson(values));
                     });

const Command EXPECT_COINS("expect-coins N", "fails unless that is the balance",
                           OnProgress([](PlayerProgress& progress, const Line& line) {
                               // Compared as text, so with a balance of 100 "expect-coins 100"
                               // passes and "expect-coins 0100" fails.
                               Compare(std::to_string(progress.m_wallet.GetCoins()), line.GetWord(0));
                           }));

// Puts the value in place of each node of that kind that stands so deep in a key's value: 0 is the value itself, or
// the record that its text holds, and 1 a member or element of that.
void Spoil(Json& node, std::string_view kind, const Json& value, int depth) {
    // Walks down one level for each unit of depth and tests the kind only at the bottom. For
    // {"a":1,"b":[2,3]} with numbers replaced by 0, depth 1 gives {"a":0,"b":[2,3]} and depth 2
    // gives {"a":1,"b":[0,0]}.
    if (depth > 0) {
        if (node.GetIsArray()) {
            for (Json& element : node.AsArray())
                Spoil(element, kind, value, depth - 1);
        } else if (node.GetIsObject()) {
            for (auto& [name, member] : node.AsObject())
                Spoil(member, kind, value, depth - 1);
        }
        // Above the wanted depth a node is never replaced itself, and one that is neither a list
        // nor an object ends the walk there.
        return;
    }
    // Each kind maps to the member function of Json that tests for it. The kind "values" matches
    // any node and is not in the table, so it is checked by name before the iterator is used.
    static const std::map<std::string_view, bool (Json::*)() const> KINDS{{"numbers", &Json::GetIsNumber},
                                                                          {"texts", &Json::GetIsString},
                                                                          {"lists", &Json::GetIsArray},
                                                                          {"objects", &Json::GetIsObject},
                                                                          {"flags", &Json::GetIsBool}};
    const auto test = KINDS.find(kind);
    if (kind == "values" || (test != KINDS.end() && (node.*test->second)()))
        node = value;
    else if (test == KINDS.end())
        throw std::runtime_error("the kinds are values, numbers, texts, lists, objects and flags");
}

// The keys whose values it changed, or would change, among those chosen.
std::vector<std::string> SpoilKeys(KeyValues& values, std::string_view kind, const Json& value, int depth,
                                   std::string_view onlyKey = {}) {
    std::vector<std::string> spoiled;
    for (const std::string& key : values.GetKeys()) {
        const Json& stored = values.GetDocument()[key];
        const std::string_view text = stored.GetIsString() ? std::string_view(stored.AsString()) : "";
        // A text that begins like an object or a list is taken for a record and parsed, so that
        // depth counts into it. Other texts are handled whole, as the value itself.
        const bool isRecord = text.starts_with('{') || text.starts_with('[');
        Json node = isRecord ? Json::Parse(text) : stored;
        Spoil(node, kind, value, depth);
        // A record goes back as text, the form it was kept in. If the whole record was replaced by
        // a text, that text is stored as it is, since writing it as JSON would add quotes: the
        // value "x" is kept as x and not with its quotation marks.
        Json written = isRecord && !node.GetIsString() ? Json(node.Write()) : node;
        // A key that comes out the same is not listed, so the spoil command does not run its
        // script for a change that changed nothing.
        if (written == stored || (!onlyKey.empty() && key != onlyKey))
            continue;
        spoiled.push_back(key);
        values.Set(key, std::move(written));
    }
    return spoiled;
}

// So that each spoiling starts from the files that the first one found.
void StartFromUnspoiled(const std::filesystem::path& folder) {
    // The copy lies inside the data folder itself. Only regular files at the top level are copied,
    // which keeps this folder out of its own copy.
    const std::filesystem::path kept = folder / "Unspoiled";
    // create_directory returns true only when it made the folder, and that decides the direction.
    // The first time, files go from the data folder into the copy; later they come back from it
    // and overwrite the spoiled ones. Files that have appeared since and are not in the copy stay
    // as they are.
    const bool isFirst = std::filesystem::create_directory(kept);
    for (const auto& file : std::filesystem::directory_iterator(isFirst ? folder : kept)) {
        if (file.is_regular_file())
            std::filesystem::copy_file(file, (isFirst ? kept : folder) / file.path().filename(),
                                       std::filesystem::copy_options::overwrite_existing);
    }
}

// Brings back the unspoiled files, spoils the preferences and the save, and returns the keys that
// changed. With onlyKey set, the others keep their values. The order matters: quitting comes
// first, so that a running game does not write over files while they are replaced.
std::vector<std::string> SpoilSave(Driver& driver, const Line& line, std::string_view onlyKey = {}) {
    driver.Quit();
    StartFromUnspoiled(driver.GetOptions().m_dataFolder);
    std::vector<std::string> spoiled;
    WithProgress(driver, [&](PlayerProgress& progress) {
        // The line's own quotes are removed before this parses the word, so a JSON text needs
        // escaped ones: "\"x\"" on the line arrives here as "x", and 0 or [] can stand bare.
        const Json value = Json::Parse(line.GetWord(1));
        const int depth = GetInt(line, 2);
        spoiled = SpoilKeys(progress.m_prefs, line.GetWord(0), value, depth, onlyKey);
        // The preferences are spoiled in place, but the save is spoiled in a copy. Each changed
        // key is then put back through the save's own setters, as its type allows. A flag, list or
        // object therefore ends up as text.
        SaveDocument save = progress.m_save.GetCurrentSaveObject();
        for (const std::string& key : SpoilKeys(save, line.GetWord(0), value, depth, onlyKey)) {
            // The store makes only texts and numbers.
            if (const Json& stored = save.GetDocument()[key]; stored.GetIsInteger())
                progress.m_save.SetLong(key, stored.AsLong());
            else if (stored.GetIsNumber())
                progress.m_save.SetFloat(key, static_cast<float>(stored.AsDouble()));
            else
                progress.m_save.SetString(key, save.GetString(key));
            // A key may be in both the preferences and the save. It is listed once, so that the
            // script does not run twice for it.
            if (std::ranges::count(spoiled, key) == 0)
                spoiled.push_back(key);
        }
        // Both calls belong inside the callback, because the progress that holds the changes may
        // be the temporary one, gone once the callback returns.
        progress.m_save.Save();
        progress.m_save.SaveQueued();
    });
    return spoiled;
}

const Command SPOIL("spoil KIND VALUE DEPTH [SCRIPT]",
                    "quits, and puts a JSON value in place of each number, text, list, object, flag or any value so "
                    "deep in what the save and the device keep, as they were when it was first used; with a script, "
                    "in one key at a time, running the script after each",
                    [](Driver& driver, const Line& line) {
                        // This first pass spoils the matching keys together and yields their
                        // names. Without a script, that is the state the command leaves behind.
                        const std::vector<std::string> keys = SpoilSave(driver, line);
                        if (line.GetWordCount() < 4)
                            return;
                        for (const std::string& key : keys) {
                            // Starts again from the kept files each time, so the script meets one
                            // spoiled key and nothing left over from the pass or script before.
                            SpoilSave(driver, line, key);
                            try {
                                RunScript(driver, line.GetPath(3));
                            } catch (const std::exception& error) {
                                // The first failure ends the command, and the message names the
                                // key, since the script's own file and line would be the same for
                                // each.
                                throw std::runtime_error(fmt::format("with {} spoiled: {}", key, error.what()));
                            }
                        }
                    });

// As a crash, a full disk or a failing one might leave it.
void Damage(const std::filesystem::path& file, std::string_view how, uint64_t seed) {
    // Throws if the file is not there, so a misspelt name fails before anything is written.
    const auto size = std::filesystem::file_size(file);
    // The division rounds down: a file of 1001 bytes keeps its first 500.
    if (how == "cut")
        return std::filesystem::resize_file(file, size / 2);
    if (how != "scramble")
        throw std::runtime_error("a file is damaged by cut or scramble");
    RandomSource dice(seed);
    std::string bytes(size, '\0');
    // Draws from 0 to 255, one for each byte, so the length stays the same and the content follows
    // from the seed alone.
    std::ranges::generate(bytes, [&] { return static_cast<char>(dice.Range(0, 256)); });
    if (!(std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes))
        throw std::runtime_error("the file cannot be written");
}

const Command DAMAGE("damage FILE cut|scramble",
                     "quits, and cuts a file of the data folder in half, or fills it with random bytes",
                     [](Driver& driver, const Line& line) {
                         // The game is stopped first, so that it does not save over the damage
                         // while it runs or as it quits.
                         driver.Quit();
                         Damage(driver.GetOptions().m_dataFolder / line.GetWord(0), line.GetWord(1),
                                driver.GetOptions().m_seed.value_or(0));
                     });

const Command EXPECT_FILE("expect-file FILE", "fails unless the data folder has it",
                          [](Driver& driver, const Line& line) {
                              // Looks once and does not wait, so a file still to be written must
                              // be given its time by an earlier line. A folder of that name passes
                              // too.
                              if (!std::filesystem::exists(driver.GetOptions().m_dataFolder / line.GetWord(0)))
                                  throw std::runtime_error("there is no such file");
                          });

} // namespace
} // namespace glyph
