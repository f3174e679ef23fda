// The program's entry.
#include "platform/application.h"
#include "platform/run_time.h"
#include "ui/Unit1.h"

// Creates the form before Run, all inside TRunTime::Execute, whose result becomes the exit code.
int main()
{
    return TRunTime::Execute([] {
        Application->Initialize();
        Application->CreateForm(Form1);
        Application->Run();
    });
}
