; Indexed loads, adds, indexed stores, a subroutine call and a loop primitive, for ever.
RAM     equ  $0800
        org  $F000
main    lds  #$0C00
        ldx  #RAM
        movw #$0102,0,x
        movw #$0304,2,x
outer   ldab #200
loop    ldaa 0,x
        adda 1,x
        staa 2,x
        bsr  sub
        dbne b,loop
        bra  outer
sub     ldaa 3,x
        staa 1,x
        rts
        org  $FFFE
        fdb  main
