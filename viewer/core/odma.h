/*
 * Gives the constants and function types for calling a document management library by ordinal.
 * Register fills in a Handle, which the other entries take as their first argument. Apart from
 * Unregister, which returns nothing, they return a plain int16_t to be compared with the values of
 * Status.
 */
#pragma once

// The part of ODMA 1.0 that the viewer uses. The library comes with a document management system, if there is one.

#include "include/window_handle.h"

#include <cstdint>

namespace odma {

constexpr const char* fileName = "odma.dll";
constexpr uint16_t version = 100;
constexpr int idLength = 80;
constexpr int titleBytes = 150;

using Handle = uint32_t;

enum Status : int16_t { Success = 0, Cancelled = 2, ApplicationSelects = 6, SwitchedApplication = 15 };

// Entries without a value count on from the one before: Unregister is 3, Open 5 and Information
// 11. Close states its 7 because 6 is left out.
enum Ordinal {
    RegisterOrdinal = 2,
    UnregisterOrdinal,
    SelectOrdinal,
    OpenOrdinal,
    CloseOrdinal = 7,
    NewOrdinal,
    SaveAsOrdinal,
    ActivateOrdinal,
    InformationOrdinal,
};

constexpr uint32_t openForViewing = 2;
constexpr uint16_t openAction = 5;
constexpr uint16_t titleItem = 4;

using Register = int16_t(Handle* handle, uint16_t version, const char* application, WindowHandle window,
                         void* reserved);
using Unregister = void(Handle);
using Select = int16_t(Handle, char* id, uint32_t* flags);
using Open = int16_t(Handle, uint32_t flags, const char* id, char* location);
using Close = int16_t(Handle, const char* id, int32_t activeTime, int32_t pagesPrinted, void* data, uint16_t length);
using New = int16_t(Handle, char* id, uint32_t flags, const char* format, const char* location);
using SaveAs = int16_t(Handle, const char* id, char* newId, const char* format, void* callback, void* data);
using Activate = int16_t(Handle, uint16_t action, const char* id);
using Information = int16_t(Handle, const char* id, uint16_t item, char* text, uint16_t room);

} // namespace odma
