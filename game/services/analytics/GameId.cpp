/*
 * Extracts app ids from store links by removing the known parts, without parsing the link as a
 * URL.
 */
#include "game/services/analytics/GameId.h"

#include "engine/core/Log.h"
#include "engine/platform/OpenUrl.h"

namespace services {

std::optional<std::string> GameId::AndroidID(std::string_view gamelink) {
    const std::string_view tmpl = kStoreLinkTemplate;
    engine::Log::Infof("{} - {}", tmpl.size(), gamelink.size());
    size_t t = 0;
    std::string result;
    for (char c : gamelink) {
        // Tested before a character is used, so a link may end exactly with the template, but one
        // more character fails.
        if (t == tmpl.size()) {
            engine::Log::Errorf("GameId: the store link goes on after \"&hl=en\": {}",
                                engine::EscapeForLog(gamelink));
            return std::nullopt;
        }
        // After "id=" the template waits at "&", so in "id=com.example.game&hl=en" the whole
        // package name is kept.
        if (c == tmpl[t])
            ++t;
        else
            result += c;
    }
    if (!engine::IsAppPackageName(result)) {
        engine::Log::Errorf("GameId: the store link holds no app id (com.example.game): {}",
                            engine::EscapeForLog(gamelink));
        return std::nullopt;
    }
    return result;
}

std::string GameId::IOS_ID(std::string_view gamelink) {
    auto slash = gamelink.rfind('/');
    std::string piece(slash == std::string_view::npos ? gamelink : gamelink.substr(slash + 1));
    // Searches from the start each time, so "iidd" shrinks to "id" and then to nothing.
    for (auto pos = piece.find("id"); pos != std::string::npos; pos = piece.find("id"))
        piece.erase(pos, 2);
    return piece;
}

} // namespace services
