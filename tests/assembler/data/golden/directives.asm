* Directives: origin, equates, set, constants, strings, reserve and the
* accepted names, with their errors.
        org  $0800
one     equ  1
minus   equ  -1
two     =    2
count   set  1
        fcb  count
count   set  count+1
        fcb  count
bytes   fcb  1,,300
        fcb  1,2,3,4,5,6,7,8,9,10
        fcb  'AB',"C",\D\,$FF
        fcb  "\xff"
words   fdb  $1234,'xyz',-1
        dw   1,2,3,4
        .word 5
longs   dl   $12345678,1
        dc.l -1
        fqb  2
text    fcc  /hello/
        fcc  'a b'
        fcc  "x"
        fcc  x
        fcc  /abc!
space   ds   10
        rmb  2
        ds.w 3
        .blkl 1
        ds   65536
        ds.w 40000
        .blkb nowhere
        fcb  nowhere,2
        fdb  "open
        dl   1,'open
label
label2  ; a label and a comment
        absentry start
        xdef label
        xref label
        title murgo
        end
after   fcb  one,two,minus
        org
        org  $C000
        fcb  255
