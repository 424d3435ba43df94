// 6811 register executors: the accumulator operations aba, cba, sba and daa, and the transfers
// and exchanges between A, B, CCR, D, X, Y and SP.
#pragma once

void Hc11Aba();
void Hc11Cba();
void Hc11Sba();
void Hc11Daa();
void Hc11Tab();
void Hc11Tba();
void Hc11Tap();
void Hc11Tpa();
void Hc11Tsx();
void Hc11Tsy();
void Hc11Txs();
void Hc11Tys();
void Hc11Xgdx();
void Hc11Xgdy();
