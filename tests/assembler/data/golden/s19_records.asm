; S1 records of 1 to 30 bytes: a single byte, exactly 30 bytes, 31 bytes,
; and a jump in the addresses.
        org  $F000
        fcb  $86
        org  $F100
        fcb  1,2,3,4,5,6,7,8,9,10,11,12,13,14,15,16,17,18,19,20
        fcb  21,22,23,24,25,26,27,28,29,30
        org  $F200
        fcc  /abcdefghijklmnopqrstuvwxyz0123/
        fcb  $1F
        org  $FFFE
        fdb  $F000
        org  $0800
        fcb  $AA,$BB
