// CPU12 multiply and divide executors: mul, emul, emuls, ediv, edivs, idiv, idivs, fdiv and
// emacs. Division by zero and quotient overflow are reported to the program through C and V
// and are no error of the simulation.
#pragma once

void Cpu12Mul();
void Cpu12Emul();
void Cpu12Emuls();
void Cpu12Ediv();
void Cpu12Edivs();
void Cpu12Idiv();
void Cpu12Idivs();
void Cpu12Fdiv();
void Cpu12EmacsExt();
