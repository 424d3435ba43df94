; Every operand form of the CPU12: immediate, direct, extended, indexed with
; constant, accumulator and automatic offsets, indirect, pc-relative, bit
; manipulation, bit test and branch, loop primitives, register pairs, call
; and the memory to memory moves.
PORTA   equ  $0000
data    equ  $0800
        org  $F000
start   lds  #$0C00
        ldaa #$12
        ldd  #-2
        ldx  #table
        ldab <$1234
        ldab $40
        ldab $0040
        staa >$40
        staa data
        ldaa ,x
        ldaa 15,x
        ldaa -16,y
        ldaa 16,sp
        ldaa -17,pc
        ldaa 255,X
        ldaa -256,Y
        ldaa 256,SP
        ldaa $1234,pc
        ldaa a,x
        ldaa b,y
        ldaa d,sp
        ldaa d,pc
        ldaa 1,x+
        ldaa 8,x-
        ldaa 1,+y
        ldaa 8,-sp
        ldaa 3,s+
        ldaa [d,x]
        ldaa [D,PC]
        ldaa [100,y]
        ldaa [-4,sp]
back    ldaa back,pcr
        ldaa table,pcr
        maxa back,pcr
        emaxd here,pcr
here    leax 2,pcr
        bset PORTA,#$F0
        bclr data,#$01
        bset 4,x,#1
        bclr 100,y,#2
        bset 1000,sp,#3
        bset a,x,#4
        brset PORTA,#$80,start
        brclr data,#$01,start
        brset 4,x,#1,here
        brclr 100,y,#2,here
        brset 1000,sp,#3,here
        dbne a,here
        dbeq b,next
        ibne x,here
        tbeq sp,next
next    tfr  a,b
        exg  d,x
        sex  b,y
        tfr  tmp3,tmp2
        call $8000,2
        call $8000,#2
        call 0,x,3
        call 100,x,3
        call $1234,y,3
        call [d,x]
        call [8,sp]
        movb #$12,data
        movw #$1234,$10
        movw data,$0802
        movb #1,2,x
        movb #1,,x
        movw #1,2,x
        movw data,1,x+
        movb 0,x,data
        movw 1,pc,data
        movw *,pcr,data
        movw 0,x,2,y
        movb 1,x+,a,y
near    bra  near
        bne  next
        lbne start
        bsr  near
        jsr  [2,x]
        rts
table   fdb  $1234,$5678
        end
