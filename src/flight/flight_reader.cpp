// The reader walks the text a line at a time with one cursor; each item of the format is a
// short function that takes its line and says what is wrong with it. Numbers are read with
// std::from_chars, so no locale and no overflow can change what a line means.
#include "flight/flight_reader.h"

#include <charconv>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <system_error>
#include <vector>

#include "flight/flight_format.h"

namespace {

struct LineCursor {
    std::string_view text;
    std::size_t at = 0;
    int line = 0; // the number of the line last taken
};

struct Reading {
    LineCursor cursor;
    Flight* flight = nullptr;
    FlightProblem* problem = nullptr;
};

bool Refuse(Reading& reading, std::string message) {
    reading.problem->line = reading.cursor.line;
    reading.problem->message = std::move(message);
    return false;
}

// The next line without its LF or CR LF; false at the end of the text.
bool TakeLine(LineCursor& cursor, std::string_view* line) {
    if (cursor.at >= cursor.text.size())
        return false;
    const std::size_t end = cursor.text.find('\n', cursor.at);
    const std::size_t stop = end == std::string_view::npos ? cursor.text.size() : end;
    *line = cursor.text.substr(cursor.at, stop - cursor.at);
    if (!line->empty() && line->back() == '\r')
        line->remove_suffix(1);
    cursor.at = end == std::string_view::npos ? cursor.text.size() : end + 1;
    ++cursor.line;
    return true;
}

bool IsBlank(char c) {
    return c == ' ' || c == '\t';
}

bool IsBlankOrComment(std::string_view line) {
    for (const char c : line) {
        if (c == '#')
            return true;
        if (!IsBlank(c))
            return false;
    }
    return true;
}

std::vector<std::string_view> Words(std::string_view line) {
    std::vector<std::string_view> words;
    std::size_t at = 0;
    while (at < line.size()) {
        while (at < line.size() && IsBlank(line[at]))
            ++at;
        const std::size_t start = at;
        while (at < line.size() && !IsBlank(line[at]))
            ++at;
        if (at > start)
            words.push_back(line.substr(start, at - start));
    }
    return words;
}

std::string Quoted(std::string_view word) {
    return "\"" + std::string(word) + "\"";
}

// Long lines and control bytes are refused before a line is looked at any further.
bool CheckLineBytes(Reading& reading, std::string_view line) {
    if (line.size() > kMaxFlightLineBytes)
        return Refuse(reading,
                      "the line is longer than " + std::to_string(kMaxFlightLineBytes) + " bytes");
    for (const char c : line) {
        const auto byte = static_cast<unsigned char>(c);
        if ((byte < 0x20 && c != '\t') || byte == 0x7F) {
            char code[8];
            std::snprintf(code, sizeof code, "0x%02X", byte);
            return Refuse(reading, std::string("the line holds the control byte ") + code);
        }
    }
    return true;
}

// The next line that is neither blank nor a comment; false at the end of the text or at a
// line with bad bytes (then *refused is set).
bool TakeItemLine(Reading& reading, std::string_view* line, bool* refused) {
    *refused = false;
    while (TakeLine(reading.cursor, line)) {
        if (!CheckLineBytes(reading, *line)) {
            *refused = true;
            return false;
        }
        if (!IsBlankOrComment(*line))
            return true;
    }
    return false;
}

// A whole number of decimal digits with an optional leading minus, within [low, high].
enum class NumberRead { Ok, NotANumber, OutOfRange };
NumberRead ReadWholeNumber(std::string_view word, int64_t low, int64_t high, int64_t* value) {
    int64_t read = 0;
    const char* end = word.data() + word.size();
    const auto [stop, error] = std::from_chars(word.data(), end, read);
    if (word.empty() || stop != end ||
        (error != std::errc() && error != std::errc::result_out_of_range))
        return NumberRead::NotANumber;
    if (error == std::errc::result_out_of_range || read < low || read > high)
        return NumberRead::OutOfRange;
    *value = read;
    return NumberRead::Ok;
}

bool ReadNumberItem(Reading& reading, std::string_view what, std::string_view word, int64_t low,
                    int64_t high, int64_t* value) {
    switch (ReadWholeNumber(word, low, high, value)) {
    case NumberRead::Ok:
        return true;
    case NumberRead::NotANumber:
        return Refuse(reading, std::string(what) + " " + Quoted(word) + " is not a whole number");
    case NumberRead::OutOfRange:
        break;
    }
    return Refuse(reading, std::string(what) + " " + std::string(word) + " is out of range (" +
                               std::to_string(low) + " to " + std::to_string(high) + ")");
}

std::string FormatLine() {
    return std::string(kFlightFormatName) + " " + std::to_string(kFlightFormatVersion);
}

bool ReadFormatLine(Reading& reading) {
    std::string_view line;
    if (!TakeLine(reading.cursor, &line)) {
        ++reading.cursor.line;
        return Refuse(reading, "the file is empty: a flight begins with \"" + FormatLine() + "\"");
    }
    if (!CheckLineBytes(reading, line))
        return false;
    const std::vector<std::string_view> words = Words(line);
    if (words.empty() || words[0] != kFlightFormatName)
        return Refuse(reading, "not a flight: the first line is \"" + FormatLine() + "\"");
    int64_t version = 0;
    if (words.size() != 2 || ReadWholeNumber(words[1], 0, 1 << 30, &version) != NumberRead::Ok)
        return Refuse(reading,
                      "the first line is \"" + FormatLine() + "\": a format and a version");
    if (version != kFlightFormatVersion)
        return Refuse(reading, "flight format version " + std::to_string(version) +
                                   " is not read here (this program reads version " +
                                   std::to_string(kFlightFormatVersion) + ")");
    return true;
}

// "WORD rest": the rest after the word and its blanks, without trailing blanks.
bool TakeNamedLine(Reading& reading, std::string_view word, std::string_view* rest) {
    std::string_view line;
    bool refused = false;
    if (!TakeItemLine(reading, &line, &refused)) {
        if (refused)
            return false;
        ++reading.cursor.line;
        return Refuse(reading, "the file ends before its " + std::string(word) + " line");
    }
    const std::vector<std::string_view> words = Words(line);
    if (words.empty() || words[0] != word)
        return Refuse(reading, "a " + std::string(word) + " line was expected here");
    std::size_t at = static_cast<std::size_t>(words[0].data() - line.data()) + word.size();
    while (at < line.size() && IsBlank(line[at]))
        ++at;
    std::size_t end = line.size();
    while (end > at && IsBlank(line[end - 1]))
        --end;
    *rest = line.substr(at, end - at);
    return true;
}

bool ReadLevelLine(Reading& reading) {
    std::string_view name;
    if (!TakeNamedLine(reading, "level", &name))
        return false;
    if (name.empty())
        return Refuse(reading, "the level line names no level");
    reading.flight->level = std::string(name);
    return true;
}

bool ReadTicksLine(Reading& reading, int64_t* declared) {
    std::string_view count;
    if (!TakeNamedLine(reading, "ticks", &count))
        return false;
    if (count.empty() || Words(count).size() != 1)
        return Refuse(reading, "the ticks line gives one count of frame ticks");
    int64_t ticks = 0;
    if (ReadWholeNumber(count, 0, INT64_MAX, &ticks) == NumberRead::NotANumber)
        return Refuse(reading, "the tick count " + Quoted(count) + " is not a whole number");
    if (ReadWholeNumber(count, 0, kMaxFlightTicks, &ticks) != NumberRead::Ok)
        return Refuse(reading, "a flight holds at most " + std::to_string(kMaxFlightTicks) +
                                   " ticks, not " + std::string(count));
    *declared = ticks;
    return true;
}

bool ReadButtons(Reading& reading, std::string_view word, FlightRun* run) {
    if (word == "-")
        return true;
    for (const char c : word) {
        bool* flag = c == 'L' ? &run->input.leftButton : c == 'R' ? &run->cameraReset : nullptr;
        if (flag == nullptr || *flag)
            return Refuse(reading, "the buttons " + Quoted(word) +
                                       " are not -, L, R or LR (L: left button held, R: camera "
                                       "put back at its start)");
        *flag = true;
    }
    return true;
}

bool ReadRunLine(Reading& reading, const std::vector<std::string_view>& words, int64_t declared,
                 int64_t* counted) {
    if (words.size() != 4)
        return Refuse(reading, "a run is COUNT DX DY BUTTONS (four items), not " +
                                   std::to_string(words.size()));
    int64_t count = 0;
    int64_t dx = 0;
    int64_t dy = 0;
    FlightRun run;
    if (!ReadNumberItem(reading, "the run's tick count", words[0], 1, kMaxFlightTicks, &count) ||
        !ReadNumberItem(reading, "the offset DX", words[1], INT16_MIN, INT16_MAX, &dx) ||
        !ReadNumberItem(reading, "the offset DY", words[2], INT16_MIN, INT16_MAX, &dy) ||
        !ReadButtons(reading, words[3], &run))
        return false;
    if (*counted + count > declared)
        return Refuse(reading, "the runs hold more than the " + std::to_string(declared) +
                                   " ticks the ticks line gives");
    *counted += count;
    run.ticks = static_cast<int32_t>(count);
    run.input.dx = static_cast<int16_t>(dx);
    run.input.dy = static_cast<int16_t>(dy);
    reading.flight->runs.push_back(run);
    return true;
}

bool ReadEndLine(Reading& reading, const std::vector<std::string_view>& words, int64_t declared,
                 int64_t counted) {
    if (words.size() != 2 || (words[1] != "right-button" && words[1] != "quit"))
        return Refuse(reading, "the end line is \"end right-button\" or \"end quit\"");
    if (counted != declared)
        return Refuse(reading, "the runs hold " + std::to_string(counted) + " ticks, not the " +
                                   std::to_string(declared) + " the ticks line gives");
    reading.flight->end = words[1] == "right-button" ? FlightEnd::RightButton : FlightEnd::Quit;
    reading.flight->ticks = static_cast<int32_t>(counted);
    return true;
}

// Runs up to and including the end line.
bool ReadRuns(Reading& reading, int64_t declared) {
    int64_t counted = 0;
    for (;;) {
        std::string_view line;
        bool refused = false;
        if (!TakeItemLine(reading, &line, &refused)) {
            if (refused)
                return false;
            ++reading.cursor.line;
            return Refuse(reading, "the file ends after " + std::to_string(counted) + " of its " +
                                       std::to_string(declared) +
                                       " ticks, before its end line: it is cut short");
        }
        const std::vector<std::string_view> words = Words(line);
        if (words[0] == "end")
            return ReadEndLine(reading, words, declared, counted);
        if (!ReadRunLine(reading, words, declared, &counted))
            return false;
    }
}

bool ReadNothingMore(Reading& reading) {
    std::string_view line;
    bool refused = false;
    if (TakeItemLine(reading, &line, &refused))
        return Refuse(reading, "text after the end line");
    return !refused;
}

} // namespace

bool ReadFlightText(std::string_view text, Flight* flight, FlightProblem* problem) {
    Flight read;
    Reading reading{LineCursor{text}, &read, problem};
    int64_t declared = 0;
    if (!ReadFormatLine(reading) || !ReadLevelLine(reading) || !ReadTicksLine(reading, &declared) ||
        !ReadRuns(reading, declared) || !ReadNothingMore(reading))
        return false;
    *flight = std::move(read);
    return true;
}

bool ReadFlightFile(const std::string& path, Flight* flight, std::string* error) {
    namespace fs = std::filesystem;
    std::error_code failed;
    if (!fs::is_regular_file(path, failed)) {
        *error = path + ": " + (fs::exists(path, failed) ? "not a file" : "no such file");
        return false;
    }
    const std::uintmax_t size = fs::file_size(path, failed);
    if (failed || size > kMaxFlightFileBytes) {
        *error = path + ": " +
                 (failed ? failed.message()
                         : std::to_string(size) + " bytes is larger than any flight (at most " +
                               std::to_string(kMaxFlightFileBytes >> 20) + " MiB)");
        return false;
    }
    std::ifstream file(path, std::ios::binary);
    const std::string text((std::istreambuf_iterator<char>(file)),
                           std::istreambuf_iterator<char>());
    if (!file.good() && !file.eof()) {
        *error = path + ": cannot be read";
        return false;
    }
    FlightProblem problem;
    if (!ReadFlightText(text, flight, &problem)) {
        *error = path + ":" + std::to_string(problem.line) + ": " + problem.message;
        return false;
    }
    return true;
}
