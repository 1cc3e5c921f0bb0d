// The libFuzzer target for the JSON reader and the game document reader. `make fuzz` runs it.
#include "core/Assets.h"
#include "rules/words/WordManager.h"
#include "support/HostileDocument.h"

#include <cstdlib>
#include <cstring>

using namespace glyph;

namespace {

std::optional<Json> TryParse(std::string_view text) {
    try {
        return Json::Parse(text);
    } catch (const JsonError&) {
        return std::nullopt;
    }
}

} // namespace

extern "C" {

size_t LLVMFuzzerMutate(uint8_t* data, size_t size, size_t maxSize);

int LLVMFuzzerInitialize(int*, char***) {
    WordManager::LoadList(Assets::Read(WordManager::WORD_LIST_ASSET));
    return 0;
}

// Damage to bytes seldom gets past the parser, so most of it is done to values.
size_t LLVMFuzzerCustomMutator(uint8_t* data, size_t size, size_t maxSize, unsigned seed) {
    RandomSource random(seed);
    auto document = random.Range(0, 3) == 0 ? std::nullopt : TryParse({reinterpret_cast<char*>(data), size});
    if (!document)
        return LLVMFuzzerMutate(data, size, maxSize);
    DamageDocument(*document, random);
    const std::string text = document->Write().substr(0, maxSize);
    std::memcpy(data, text.data(), text.size());
    return text.size();
}

int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    if (const auto json = TryParse(text); json && Json::Parse(json->Write()) != *json)
        std::abort();
    PlayDocument(text);
    return 0;
}
}
