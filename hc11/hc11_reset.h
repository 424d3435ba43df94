// The 6811 CPU reset, the last step of every 6811 set-up and the family's part of the Reset
// command (after the engine has reset the simulated machine).
#pragma once

// CCR $50; A, B, X, Y, H, EAR, IR 0; the stack window's bottom $FF when it follows the program;
// SP 0; SCI bit time 64 cycles; PC from $FFFE:$FFFF; port values forgotten; prescaler 0; 8-bit
// A/D. Writes no on-chip register.
void Hc11Reset();

// The remembered PORTA, PORTC and PORTD values back to 0.
void Hc11ResetPortShadows();
