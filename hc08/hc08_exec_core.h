// The 6808 instructions that do more than move and combine bytes: decimal adjust, nibble swap,
// multiply, divide, the software interrupt, wait, stop, the returns and the transfers that
// involve the stack pointer.
#pragma once

void Hc08Daa();
void Hc08Nsa();
void Hc08Mul();
void Hc08Div();
void Hc08Swi();
void Hc08Wait();
void Hc08Stop();
void Hc08Rti();
void Hc08Rts();
void Hc08Tsx();
void Hc08Txs();
void Hc08Rsp();
void Hc08Ais();
void Hc08Aix();
