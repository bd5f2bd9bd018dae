// The bounded PCX byte reader: file chunks or a memory block behind one pair of pointers.
#include "resource_files/pcx_stream.h"

void PcxStreamFromFile(PcxStream* stream, FILE* file) {
    stream->file = file;
    stream->begin = stream->next = stream->end = stream->buffer;
    stream->memorySize = 0;
}

void PcxStreamFromBytes(PcxStream* stream, const uint8_t* bytes, size_t count) {
    stream->file = nullptr;
    stream->begin = stream->next = bytes;
    stream->end = bytes + count;
    stream->memorySize = count;
}

bool PcxStreamRefill(PcxStream* stream) {
    if (stream->file == nullptr)
        return false;
    size_t got = fread(stream->buffer, 1, sizeof stream->buffer, stream->file);
    stream->next = stream->buffer;
    stream->end = stream->buffer + got;
    return got > 0;
}

long PcxStreamLength(PcxStream* stream) {
    if (stream->file == nullptr)
        return static_cast<long>(stream->memorySize);
    long here = ftell(stream->file);
    if (here < 0 || fseek(stream->file, 0, SEEK_END) != 0)
        return -1;
    long length = ftell(stream->file);
    // Buffered bytes stay valid: the read position is restored exactly.
    if (fseek(stream->file, here, SEEK_SET) != 0)
        return -1;
    return length;
}

bool PcxStreamSeek(PcxStream* stream, long offset) {
    if (offset < 0)
        return false;
    if (stream->file == nullptr) {
        if (static_cast<size_t>(offset) > stream->memorySize)
            return false;
        stream->next = stream->begin + offset;
        return true;
    }
    if (fseek(stream->file, offset, SEEK_SET) != 0)
        return false;
    stream->next = stream->end = stream->buffer; // drop what was buffered
    return true;
}
