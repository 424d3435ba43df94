; Waits for the TIM overflow interrupt with a modulo and a prescaler, and counts it
tsc    equ  $20
tmodh  equ  $24
tmodl  equ  $25
count  equ  $80
       org  $8000
start  rsp
       clr  count
       mov  #$01,tmodh    ; modulo $0100
       mov  #$00,tmodl
       mov  #$42,tsc      ; overflow interrupt on, counting every 4 cycles
       cli
idle   wait
       bra  idle
tick   lda  tsc           ; TOF seen
       and  #$7F
       sta  tsc           ; TOF cleared, interrupt and prescaler kept
       inc  count
       rti
       org  $FFEC
       fdb  tick
       org  $FFFE
       fdb  start
