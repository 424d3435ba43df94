; A store to PORTE ($000A): refused on the MC68HC11E0CFN2, unimplemented on the MC68HC711D3.
        org     $F000
main    lds     #$00FF
        ldaa    #1
        staa    $0A
        stop
        org     $FFFE
        fdb     main
