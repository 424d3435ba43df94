; Reads the free-running counter through its latch: high byte, then the low byte of that
; moment, then the live low byte
trh    equ  $18
trl    equ  $19
       org  $0100
start  ldx  #200
delay  decx
       bne  delay
       lda  trh           ; latches the low byte
       nop
       nop
       ldx  trl           ; the latched byte
       sta  $50
       stx  $51
       lda  trl           ; the live byte
       sta  $52
       stop
       org  $1FFE
       fdb  start
