// String-table messages: message boxes, the frame caption's progress texts,
// and the formatting of a message text with its one argument.
#pragma once
#include <cstddef>

#include "model/ui_seam.h"

// The one argument a message text may take: a text, a whole number or a
// real number. A message's placeholder takes it whatever its conversion, so
// a text can never be read as a number or the other way round.
struct MessageArg {
    enum Kind { kNone, kText, kInteger, kReal };
    Kind kind = kNone;
    const char* text = nullptr;
    long long integer = 0;
    double real = 0.0;

    MessageArg() = default;
    MessageArg(const char* t) : kind(kText), text(t) {}
    MessageArg(int i) : kind(kInteger), integer(i) {}
    MessageArg(long i) : kind(kInteger), integer(i) {}
    MessageArg(long long i) : kind(kInteger), integer(i) {}
    MessageArg(unsigned i) : kind(kInteger), integer(i) {}
    MessageArg(unsigned long i) : kind(kInteger), integer(static_cast<long long>(i)) {}
    MessageArg(unsigned long long i) : kind(kInteger), integer(static_cast<long long>(i)) {}
    MessageArg(double r) : kind(kReal), real(r) {}
};

// Longest message text the string table gives.
constexpr size_t kMessageTextSize = 1024;

// Formats a message text: every placeholder takes the one argument, "%%" is
// a percent sign. The result is cut to the buffer and always terminated.
void FormatMessageText(char* out, size_t size, const char* format, const MessageArg& arg);
// As FormatMessageText for a text of several placeholders: the nth takes
// the nth argument, those past the last argument the last one.
void FormatMessageTextWith(char* out, size_t size, const char* format, const MessageArg* args, int count);

// Shows string-table message id (IDS_MESSAGE_FIRST to IDS_MESSAGE_LAST): the
// part before the first tab is the title, the rest the body; an "ERROR" title
// beeps first.
int MessageBoxId(UiHandle owner, int id, unsigned style, const MessageArg& arg = MessageArg());
// As MessageBoxId, each placeholder taking its own argument in turn.
int MessageBoxIdWith(UiHandle owner, int id, unsigned style, const MessageArg* args, int count);

// Shows a progress text in the frame caption unless it is already shown;
// id 0 lets the next message show again.
void SetFrameCaption(int id, const MessageArg& arg = MessageArg());
