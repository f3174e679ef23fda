// The scenarios of the driver, each starting the program afresh as often as it needs.
#pragma once

struct Context;

void RunWindowScenario(Context& context);
void RunContextMenuScenario(Context& context);
void RunErrorBoxScenario(Context& context);
void RunMaximizeScenario(Context& context);
void RunMinimizeScenario(Context& context);
void RunCloseScenario(Context& context);
void RunShowCommandScenario(Context& context);
void RunTitleScenario(Context& context);
void RunBrokenFormScenario(Context& context);
