#pragma once

// The Setup Toolkit, on which the setup script runs. Symbols are the script's named texts, and lists count from 1.

#include "include/window_handle.h"

#include <cstdint>

namespace setup {
enum class BoxStyle : uint16_t { YesOrNo = 36, Warning = 48, Information = 64 };
enum BoxAnswer : int16_t { AnswerOk = 1, AnswerYes = 6, AnswerNo = 7 };
} // namespace setup

extern "C" {

/// These two copy what fits, and return the length of the whole text. What is not defined is empty.
int32_t CBGETSYMBOLVALUE(const char* symbol, char* buffer, int32_t size);
int32_t CBGETLISTITEM(const char* list, uint16_t index, char* buffer, int32_t size);
uint16_t USGETLISTLENGTH(const char* list);

int16_t DOMSGBOX(const char* text, const char* caption, setup::BoxStyle style);
/// Nonzero when the directory can be written or made.
int16_t FISDIRWRITABLE(const char* directory);
void RESETCOPYLIST();
WindowHandle HWNDFRAME();
/// Hands control back to the script, which waits while a dialog is in use.
void REACTIVATESETUPSCRIPT();
}
