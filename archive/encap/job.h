#pragma once

#include "platform/paths.h"

#include <span>
#include <string>

namespace glancer::encap {

enum class EncapsulationMode : int16_t { None, BinHex, Compress, Tar, Uuencode };

struct Encoding {
    EncapsulationMode mode;
    char switchLetter;
    const char* extension;
    const char* description;
    const char* library;
    bool takesManyFiles; ///< the others take the first
};

const Encoding& encodingOf(EncapsulationMode mode);

/// What to pack, how, and where to.
struct Job {
    EncapsulationMode mode = EncapsulationMode::None;
    std::vector<std::string> files;
    Path output;

    static Job fromArguments(std::span<const char* const> arguments);

    bool isComplete() const { return mode != EncapsulationMode::None && !output.empty(); }

    // For the dialog that completes a job with at least one file.
    Path proposedOutput() const;
    std::vector<EncapsulationMode> offeredModes() const;
    EncapsulationMode defaultMode() const;
};

enum class DialogResult { Chosen, Cancelled, NoDisplay };

/// The dialog is a module, so that a job which is complete never waits for Qt to be loaded.
constexpr const char* dialogFileName = "qbencdlg.dll";
constexpr int dialogOrdinal = 1;
extern "C" DialogResult COMPLETEJOB(Job* job);

} // namespace glancer::encap
