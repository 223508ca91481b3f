#pragma once
#include <functional>

class FormHelp;

// How a settings dialog reaches the help window: loading it to show a help text, and finding it,
// without loading it, to hide it when the dialog closes.
struct HelpLinks {
    std::function<FormHelp&()> load;
    std::function<FormHelp*()> find;
};

// Hides the help window when it is loaded and visible.
void HideHelp(const HelpLinks& help);
