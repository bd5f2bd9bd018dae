// The text subsystem's record: the two fonts start-up loads and the drawing target the PRINT
// hooks draw into. A member of the engine context.
#pragma once

struct Font;
struct Bitmap;

struct TextState {
    Font* DefaultFont = nullptr; // "System:MainFont"
    Font* TinyFont = nullptr;    // "System:TinyFont"
    Bitmap* const* printTarget = nullptr;
};

// The record the text calls work on from now on (null: none).
void BindTextState(TextState* state);
TextState& Text();
