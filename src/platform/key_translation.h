// Keys as the program sees them: accelerator matching over key and character messages, the
// characters TranslateMessage posts, and the key state as of the last message taken.
#pragma once

#include <span>

#include "platform/resource_tables.h"

namespace platform {

struct AcceleratorTable {
    std::span<const AcceleratorResource> entries;
};

// The command of the first entry matching the message, or -1. inputState is the modifier
// state (InputStateBits) as of the message.
int MatchAccelerator(std::span<const AcceleratorResource> entries, const MSG& message,
                     uint8_t inputState);

} // namespace platform
