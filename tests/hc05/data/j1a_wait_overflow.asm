; Waits for the timer overflow interrupt and counts it
count  equ  $C0
tscr   equ  $08
       org  $0300
start  rsp
       clr  count
       lda  #$20          ; overflow interrupt on
       sta  tscr
       cli
idle   wait
       bra  idle
tick   inc  count
       lda  #$28          ; acknowledge the overflow, keep the interrupt on
       sta  tscr
       rti
       org  $07F8
       fdb  tick
       org  $07FE
       fdb  start
