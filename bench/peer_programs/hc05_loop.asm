; Loads, adds, indexed stores, a subroutine call and counted loops.
; Runs for ever on the MC68HC705J1A (--uc 705): the same loop as hc08_loop_*.asm, for --steps N.
        org  $0300
main    ldx  #$C0
        lda  #$01
        sta  $C0
        lda  #$02
        sta  $C1
        lda  #$03
        sta  $C2
        lda  #$04
        sta  $C3
outer   lda  #200
        sta  $D0
loop    lda  0,x
        add  1,x
        sta  2,x
        bsr  sub
        dec  $D0
        bne  loop
        bra  outer
sub     lda  3,x
        sta  1,x
        rts
        org  $07FE
        fdb  main
