// Tool buttons that stay pressed a moment after their command (Reset,
// Step) so that the user sees them: the command returns at once and the
// message loop lets the button up once it has shown long enough, so the
// windows go on painting meanwhile.
#pragma once

// How long a held tool shows pressed.
constexpr unsigned kToolShownMs = 300;

// Shows the command's tool pressed from now on.
void HoldToolPressed(int command);
// True while some tool still shows pressed; the message loop keeps calling
// SimulationTick until none does.
bool ToolHeldPressed();
// Lets up every tool that has shown pressed long enough.
void ReleaseToolsWhenShown();
