; More erroneous lines than the error limit of 5: pass 2 stops after the
; fifth.
        org  $F000
        xyz
        ldaa #nowhere
        ldaa 1,q
        jmp  #5
        tfr  a
        ldab 0,x+
        nop
