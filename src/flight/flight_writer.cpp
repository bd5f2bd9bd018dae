// The writer puts a comment under the header that says what a run's four items are, for
// whoever opens the file; the reader skips it. The file is written beside its place and
// renamed over it, so a reader never meets half a flight.
#include "flight/flight_writer.h"

#include <cstdio>
#include <filesystem>
#include <fstream>

#include "flight/flight_format.h"

namespace {

std::string RunLine(const FlightRun& run) {
    std::string buttons;
    if (run.input.leftButton)
        buttons += 'L';
    if (run.cameraReset)
        buttons += 'R';
    if (buttons.empty())
        buttons = "-";
    return std::to_string(run.ticks) + " " + std::to_string(run.input.dx) + " " +
           std::to_string(run.input.dy) + " " + buttons + "\n";
}

} // namespace

bool IsWritableFlightLevel(const std::string& name) {
    if (name.empty() || name.size() > 200 || name.front() == ' ' || name.back() == ' ' ||
        name.front() == '\t' || name.back() == '\t')
        return false;
    for (const char c : name) {
        const auto byte = static_cast<unsigned char>(c);
        if ((byte < 0x20 && c != '\t') || byte == 0x7F)
            return false;
    }
    return true;
}

std::string FlightText(const Flight& flight) {
    std::string text = std::string(kFlightFormatName) + " " + std::to_string(kFlightFormatVersion) +
                       "\n" + "level " + flight.level + "\n" + "ticks " +
                       std::to_string(flight.ticks) + "\n" +
                       "# COUNT ticks with the cursor offset DX DY from the centre (client "
                       "pixels), then - or L (left button) and R (camera back at its start)\n";
    for (const FlightRun& run : flight.runs)
        text += RunLine(run);
    text += flight.end == FlightEnd::RightButton ? "end right-button\n" : "end quit\n";
    return text;
}

bool WriteFlightFile(const std::string& path, const Flight& flight, std::string* error) {
    const std::string partial = path + ".partial";
    {
        std::ofstream file(partial, std::ios::binary | std::ios::trunc);
        file << FlightText(flight);
        file.close();
        if (!file) {
            *error = "cannot write " + partial;
            std::remove(partial.c_str());
            return false;
        }
    }
    std::error_code failed;
    std::filesystem::rename(partial, path, failed);
    if (failed) {
        *error = "cannot write " + path + ": " + failed.message();
        std::remove(partial.c_str());
        return false;
    }
    return true;
}
