// Start-up: every subsystem built in the order that gives the command keywords their ids,
// the level "Level01" run, and the camera placed at its start. The window exists and has
// been shown before any of it runs, since the level's PRINT statements present the screen.
#pragma once

// afterLevelFiles, when given, runs once the level's files have run and before the level
// begins (actors leave their cells then): ReportLayoutFindings (shell/layout_census.h) makes
// the layout's findings there, and the level-author tool looks at the layout.
void StartUp(void (*afterLevelFiles)() = nullptr);
// The definition file StartUp runs: "Level01" unless the command line names another. The
// text must live for the whole run.
void SetStartLevel(const char* name);
const char* StartLevel();
// A new engine context (what was bound before is released), then every subsystem started in
// it. TearDownEngine releases the context and all it holds; InitEngine may then run again.
void InitEngine();
void TearDownEngine();
void InitGraphics();
void BeginLevel();

// Lets the PRINT and WAITCLICK statements draw into the drawing target, present, and keep
// the host's messages flowing while they wait for a click.
void InstallPrintHooks();
