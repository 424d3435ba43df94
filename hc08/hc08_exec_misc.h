// The 6808's moves, index-pair instructions, subroutine branch, stack pushes and pulls, and
// register and condition-code transfers.
#pragma once

void Hc08MovImmDir();
void Hc08MovDirDir();
void Hc08MovPostIncDir();
void Hc08MovDirPostInc();
void Hc08LdhxImm();
void Hc08LdhxDir();
void Hc08SthxDir();
void Hc08CphxImm();
void Hc08CphxDir();
void Hc08Bsr();
void Hc08Psha();
void Hc08Pshh();
void Hc08Pshx();
void Hc08Pula();
void Hc08Pulh();
void Hc08Pulx();
void Hc08Tax();
void Hc08Txa();
void Hc08Tpa();
void Hc08Tap();
void Hc08Clc();
void Hc08Sec();
void Hc08Cli();
void Hc08Sei();
void Hc08Nop();
