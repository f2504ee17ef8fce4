#pragma once

class MainWindow;

// Start-up once the application object exists: the program's folder becomes
// the current directory and where its files live is settled, floating-point
// exceptions are masked, the game state is created, the exit clean-up
// registered, Qt's own texts turned Chinese and the main window shown; the
// program's icon follows as the event loop starts.
MainWindow *startUp();

// The whole life of the program: start-up, the event loop until no window is
// left, and the exit code (0).
int runProgram(int &argc, char **argv);
