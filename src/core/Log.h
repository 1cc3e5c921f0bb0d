// The program's log. Any thread may write to it; listeners hear every message on the thread that wrote it. Warnings
// and errors are also printed on standard error.
#pragma once

#include <fmt/core.h>

#include <concepts>
#include <functional>
#include <string_view>

namespace glyph {

enum class LogLevel { INFO, WARNING, ERROR };

class Log {
public:
    template <class... Args>
    static void Info(fmt::format_string<Args...> format, Args&&... args) {
        Write(LogLevel::INFO, fmt::vformat(format, fmt::make_format_args(args...)));
    }
    template <class... Args>
    static void Warning(fmt::format_string<Args...> format, Args&&... args) {
        Write(LogLevel::WARNING, fmt::vformat(format, fmt::make_format_args(args...)));
    }
    template <class... Args>
    static void Error(fmt::format_string<Args...> format, Args&&... args) {
        Write(LogLevel::ERROR, fmt::vformat(format, fmt::make_format_args(args...)));
    }

    static void Write(LogLevel level, std::string_view message);

    // In place of what the player would not want in a log, which errors carry off as analytics events: their name,
    // their id, their save or a token.
    static constexpr std::string_view WITHHELD = "(not logged: the player's own)";

    // Runs the step. What it throws is logged as "<what> failed: <reason>", and gives false.
    template <class Step>
    static bool Guard(std::string_view what, Step&& step) {
        return Guard([what] { return what; }, std::forward<Step>(step));
    }
    // The same, with what it is asked for only once the step has failed.
    template <std::invocable GetWhat, class Step>
    static bool Guard(const GetWhat& getWhat, Step&& step) {
        try {
            step();
            return true;
        } catch (const std::exception& error) {
            Error("{} failed: {}", getWhat(), error.what());
            return false;
        }
    }
};

// Hears the log for as long as it lives. What a listener itself logs is printed but not heard again.
class LogListener {
public:
    using Callback = std::function<void(LogLevel, std::string_view)>;

    explicit LogListener(Callback callback);
    ~LogListener();
    LogListener(const LogListener&) = delete;
    LogListener& operator=(const LogListener&) = delete;

private:
    Callback m_callback;
};

} // namespace glyph
