/*
 * Asks find, when set, for the help window without loading it, and hides it if shown.
 */
#include "monitor/help_links.h"

#include "monitor/form_help.h"

void HideHelp(const HelpLinks& help) {
    FormHelp* window = help.find ? help.find() : nullptr;
    if (window != nullptr && window->isVisible()) window->hide();
}
