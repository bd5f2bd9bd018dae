// The flight file: a small text file, one item a line, lines ending in LF (CR LF is read too).
//
//   quarvelin-flight 1              the format and its version
//   level Level01                   the level the run started (--level)
//   ticks 720                       how many frame ticks follow
//   # a comment                     blank lines and lines starting with # are skipped
//   30 0 0 -                        a run: COUNT ticks with the cursor offset DX DY and
//   12 -40 0 L                      BUTTONS: - nothing, L the left button held, R the
//   1 -40 0 LR                      camera put back at its start before the run's first tick
//   end right-button                how the run ended: right-button or quit
//
// COUNT is 1 or more, DX and DY whole numbers from -32768 to 32767 (the cursor's offset from
// the client area's centre before the rounding to 16), and the runs' counts add up to the
// ticks line. Nothing but blank lines and comments may follow the end line. A file that
// breaks any of this is refused whole, at the line where it breaks.
#pragma once

#include <cstddef>

constexpr const char* kFlightFormatName = "quarvelin-flight";
constexpr int kFlightFormatVersion = 1;
// One line of a million ticks' runs is far shorter; longer lines are refused.
constexpr std::size_t kMaxFlightLineBytes = 256;
// A million runs of the longest line; larger files are refused before they are read.
constexpr std::size_t kMaxFlightFileBytes = 64u << 20;
