/*
 * Defines the script command that waits for the advert network to exist and then sets its supply
 * from the first word of the line.
 */
#include "Driver.h"
#include "Script.h"
#include "engine/math/ParseValue.h"
#include "ui/adverts/HouseAdverts.h"

namespace glyph {
namespace {

const Command ADVERTS("adverts available|unavailable|failing|silent", "sets how the advert network behaves",
                      [](Driver& driver, const Line& line) {
                          driver.WaitUntil(HouseAdverts::Exists, "there is no advert network");
                          HouseAdverts::Instance().m_supply = ParseValue<AdSupply>(line.GetWord(0));
                      });

} // namespace
} // namespace glyph
