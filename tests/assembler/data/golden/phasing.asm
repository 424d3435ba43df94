; A forward reference that pass 1 sizes differently from pass 2, labels
; defined twice and an equate whose value moves.
        org  $F000
        ldaa fwd,x
        ldaa 0,x
dup     nop
dup     nop
dup     nop
later   equ  fwd2
fwd     equ  $40
        nop
fwd2    nop
x       set  1
x       set  2
        fcb  x
