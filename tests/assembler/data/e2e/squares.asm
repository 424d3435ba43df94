; Sum of a table of squares through a subroutine, then a lookup by index.
RAM     equ  $0800
        org  RAM
result  ds   2
count   ds   1
found   ds   1
        org  $F000
main    lds  #$0C00
        ldx  #squares
        clra
        clrb
        std  result
        movb #5,count
loop    ldab 1,x+          ; next square
        bsr  add16
        dec  count
        bne  loop
        ldy  #squares
        ldab #3
        ldaa b,y           ; squares[3]
        staa found
done    bra  done
; add16: result = result + B
add16   clra
        addd result
        std  result
        rts
squares fcb  0,1,4,9,16,25
        org  $FFFE
        fdb  main
