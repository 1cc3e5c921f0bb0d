// In place of a phone's analytics service: the events that the game forwards to it, kept with the other reports.
#include "server/actions/Routes.h"
#include "server/store/Storage.h"

namespace glyph {
namespace {

constexpr size_t MAX_NAME_SIZE = 100;
constexpr size_t MAX_EVENT_SIZE = 16 << 10;

bool GetIsParameter(const Json& value) {
    return value.GetIsNumber() || value.GetIsString();
}

Json LogEvent(Request& request) {
    const std::string& name = request.GetText("name", MAX_NAME_SIZE);
    const Json& parameters = request.m_body["parameters"];
    Require(!name.empty() && parameters.GetIsObject());
    Require(
        std::ranges::all_of(parameters.AsObject(), [](const auto& member) { return GetIsParameter(member.second); }));
    const std::string event = Json(Json::Object{{"name", name}, {"parameters", parameters}}).Write();
    StoreReport(request, "event", event, MAX_EVENT_SIZE);
    return ReplyDone();
}

constexpr Route ROUTES[] = {{"Analytics/Log", LogEvent}};

} // namespace

std::span<const Route> GetAnalyticsRoutes() {
    return ROUTES;
}

} // namespace glyph
