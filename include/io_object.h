#pragma once

#include <cstdint>

enum class IoMode : int16_t { Unopened, File, Memory };
enum class SeekOrigin : int16_t { Start, Current, End };

/// The stream through which every filter and reader reaches its file. Clients rely only on the tag and the procedures;
/// the other fields are the maker's. Call `open`, when it is set, before anything else: every open rewinds.
struct IoObject {
    static constexpr int16_t liveTag = 3;
    /// In `flags`: offset 0 of the stream is offset 128 of the file.
    static constexpr uint8_t hidesHeader = 1;

    int16_t tag;
    IoMode mode;
    int32_t size;
    uint8_t* buffer;
    int32_t length;
    void* stream;
    uint8_t flags;
    bool (*open)(IoObject*);
    uint16_t (*read)(IoObject*, void* buffer, uint16_t count);
    bool (*write)(IoObject*, const void* buffer, uint16_t count);
    bool (*seek)(IoObject*, int32_t offset, SeekOrigin origin);
    int32_t (*tell)(IoObject*);
    /// Releases nothing. False when bytes that were written could not be stored.
    bool (*close)(IoObject*);
    void (*spare)(IoObject*, int32_t, int16_t);
};
